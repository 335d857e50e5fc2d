#include "shell/sound_setting.h"

#include "platform/audio/audio_service.h"
#include "platform/store/progress_store.h"
#include "shell/game_services.h"

namespace kh {

namespace {

Toggle* soundToggleBelow(SceneObject& o) {
  if (Toggle* t = o.toggle())
    for (const BindingNote& n : o.bindingNotes())
      if (n.handler == "OnClick_SoundToggle") return t;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (Toggle* t = soundToggleBelow(*o.child(i))) return t;
  return nullptr;
}

}  // namespace

void applySoundSetting(SceneObject* screen) {
  const auto& services = GameServices::current();
  const bool muted = services.startMuted || (services.store && services.store->get(kMutedKey) != 0);
  AudioService* audio = AudioService::current();
  if (audio) audio->setMuted(muted);
  // The stored value shown, not the player's choice: nothing to store, nothing to click.
  if (Toggle* t = screen ? soundToggleBelow(*screen) : nullptr) t->setIsOnWithoutNotify(!muted);
  if (audio) audio->setMusic(true);
}

void soundToggled(const Toggle& toggle) {
  const bool muted = !toggle.isOn();
  if (AudioService* audio = AudioService::current()) audio->setMuted(muted);
  if (ProgressStore* store = GameServices::current().store) {
    store->set(kMutedKey, muted ? 1 : 0, ProgressStore::Merge::AsSet);
    store->saveSoon();
  }
}

}  // namespace kh
