/*
 * Keeps the latest press in two file-wide variables, which the hooked listeners fill and
 * settleClickSound() clears, so several presses in one frame give at most one tap.
 */
#include "shell/click_sounds.h"

#include <cstdint>

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/scene/widgets.h"

namespace kh {

namespace {

bool pending = false;
uint64_t askedAtPress = 0;

void notePress() {
  pending = true;
  askedAtPress = soundsAsked();
}

void hook(SceneObject& o) {
  // Being first matters: noted at 7, a handler's own sound makes 8 and the tap stays silent. Noted
  // after that handler, 8 would equal 8 and both would play.
  if (Button* b = o.button()) b->onClick.insert(b->onClick.begin(), [] { notePress(); });
  if (Toggle* t = o.toggle()) t->onValueChanged.insert(t->onValueChanged.begin(), [](Toggle&) { notePress(); });
  for (size_t i = 0; i < o.childCount(); ++i) hook(*o.child(i));
}

}  // namespace

void addClickSounds(SceneObject& root) { hook(root); }

void settleClickSound() {
  if (!pending) return;
  pending = false;
  if (soundsAsked() == askedAtPress) playSound(sound::kTap);
}

}  // namespace kh
