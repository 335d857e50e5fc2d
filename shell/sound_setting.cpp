/*
 * Keeps the store, the audio service and the pause screen's controls in step. applySoundSetting
 * reads the store and pushes its values to the other two; the change handlers go the other way,
 * from a control to the store and the service. A missing store or service is skipped, so each side
 * works without the other.
 */
#include "shell/sound_setting.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/audio/audio_service.h"
#include "platform/store/progress_store.h"
#include "shell/game_services.h"

namespace kh {

namespace {

// The object below `o` bound to `handler`.
SceneObject* boundBelow(SceneObject& o, std::string_view handler) {
  // Depth first, the object itself before its children; the first match wins.
  for (const BindingNote& n : o.bindingNotes())
    if (n.handler == handler) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (SceneObject* found = boundBelow(*o.child(i), handler)) return found;
  return nullptr;
}

float storedVolume(const ProgressStore* store, const char* key) {
  // The stored number is how far down the volume is: 0 gives 1.0, 30 gives 0.7. Values outside 0
  // to 100 are clamped, and without a store the volume is full.
  const int down = store ? std::clamp(store->get(key), 0, 100) : 0;
  return static_cast<float>(100 - down) / 100.0f;
}

// Set by volumeChanged and cleared by saveVolumes; one flag does for both sliders, as a save is
// not per key.
bool volumesUnsaved = false;

void applyVolumes(AudioService* audio, const ProgressStore* store) {
  if (audio) audio->setVolumes(storedVolume(store, kEffectsDownKey), storedVolume(store, kMusicDownKey));
}

}  // namespace

void applySoundSetting(SceneObject* screen) {
  const auto& services = GameServices::current();
  const bool muted = services.startMuted || (services.store && services.store->get(kMutedKey) != 0);
  AudioService* audio = AudioService::current();
  if (audio) audio->setMuted(muted);
  applyVolumes(audio, services.store);
  // The stored values shown, not the player's choice: nothing to store, nothing to click.
  if (!screen) return;
  if (SceneObject* o = boundBelow(*screen, "OnClick_SoundToggle"); o && o->toggle())
    o->toggle()->setIsOnWithoutNotify(!muted);
  for (auto [handler, key] : {std::pair{"OnClick_EffectsVolume", kEffectsDownKey}, {"OnClick_MusicVolume", kMusicDownKey}})
    if (SceneObject* o = boundBelow(*screen, handler); o && o->slider())
      o->slider()->setValueWithoutNotify(storedVolume(services.store, key));
  if (audio) audio->setMusic(true);
}

void volumeChanged(const Slider& slider, const char* key) {
  ProgressStore* store = GameServices::current().store;
  if (!store) return;
  // A slider at 0.7 stores 30. Rounding, not cutting off, keeps a float result just under a whole
  // percent from losing one.
  store->set(key, static_cast<int>(std::lround((1.0f - slider.value()) * 100)), ProgressStore::Merge::AsSet);
  // Read back from the store, so the player hears the same whole percent that a relaunch will
  // restore.
  applyVolumes(AudioService::current(), store);
  volumesUnsaved = true;
}

void saveVolumes() {
  if (!volumesUnsaved) return;
  volumesUnsaved = false;
  if (ProgressStore* store = GameServices::current().store) store->saveSoon();
}

void followMusicPiece(const SceneObject* levelHost) {
  if (AudioService* audio = AudioService::current())
    audio->setMusicPiece(levelHost && levelHost->activeSelf() ? sound::kMusicRooms : sound::kMusicTitle);
}

void soundToggled(const Toggle& toggle) {
  // The toggle means sound on while the key means muted, so the value is turned round: on stores
  // 0.
  const bool muted = !toggle.isOn();
  if (AudioService* audio = AudioService::current()) audio->setMuted(muted);
  if (ProgressStore* store = GameServices::current().store) {
    store->set(kMutedKey, muted ? 1 : 0, ProgressStore::Merge::AsSet);
    store->saveSoon();
  }
}

}  // namespace kh
