/*
 * Switches the shell's screens by activating and deactivating scene objects, and answers the
 * buttons, toggles and sliders bound to it. The static switches all pass through show(), which
 * looks the screen up on the registered instance, so callers need no reference to a UIManager.
 * onWake has to register an instance first; until then a switch does nothing.
 */
#include "shell/ui_manager.h"

#include "platform/ads/ad_service.h"
#include "platform/content/behaviour_registry.h"
#include "platform/store/progress_store.h"
#include "platform/scene/scene.h"
#include "shell/click_sounds.h"
#include "shell/game_services.h"
#include "shell/sound_setting.h"

kh::BehaviourRef UIManager::_THIS;
int UIManager::selectLevel = 0;

// The cast is unchecked, so _THIS must hold nothing but a UIManager; onWake stores only its own
// ref() there.
UIManager* UIManager::instance() { return static_cast<UIManager*>(_THIS.get()); }

// `screen` names a field rather than an object, so it is resolved against the registered instance
// at each call. With no instance, or with that field unset, the call is ignored.
void UIManager::show(kh::ObjRef UIManager::*screen, bool isShow) {
  UIManager* self = instance();
  if (!self) return;
  if (kh::SceneObject* o = (self->*screen).get()) o->setActive(isShow);
}

void UIManager::Is_MainScreen(bool isShow) { show(&UIManager::mainScreen, isShow); }
void UIManager::Is_LevelScreen(bool isShow) { show(&UIManager::levelScreen, isShow); }
void UIManager::Is_LevelManager(bool isShow) { show(&UIManager::levelManager, isShow); }
void UIManager::Is_BtnScreen(bool isShow) { show(&UIManager::btnScreen, isShow); }
void UIManager::Is_PauseScreen(bool isShow) { show(&UIManager::pauseScreen, isShow); }
void UIManager::Is_ExitScreen(bool isShow) { show(&UIManager::exitScreen, isShow); }
void UIManager::Is_EndScreen(bool isShow) { show(&UIManager::endScreen, isShow); }

void UIManager::onWake() {
  // A later UIManager never replaces the registered one.
  if (!_THIS) _THIS = ref();
  // False in a second UIManager, which therefore skips this set-up but still goes on to the
  // first-run check below.
  if (_THIS.get() == this) {
    kh::addClickSounds(object());
    kh::applySoundSetting(pauseScreen.get());
  }
  kh::ProgressStore* store = kh::GameServices::current().store;
  if (!store) return;
  // A first run finds 0, stores 1 and sets DONE_LEVEL to 0. Later launches read 1 and return here,
  // which keeps the player's progress.
  if (store->get("FIRST_TIME") != 0) return;
  store->set("FIRST_TIME", 1);
  store->saveSoon();
  store->set("DONE_LEVEL", 0);
  store->saveSoon();
}

void UIManager::onFrame() {
  // These per-frame calls stand before the back key's early returns, since otherwise they would
  // run only on frames with a back press.
  kh::settleClickSound();
  kh::followMusicPiece(levelManager.get());
  const kh::Input& in = scene().input();
  // Skipped while the pointer is held, so dragging a volume slider does not ask for a save on each
  // frame.
  if (!in.pointerHeld()) kh::saveVolumes();
  if (!in.backKeyDown()) return;
  // A carry by keys takes the back key (it puts the object back), and so does an ad card
  // on top: the exit screen never opens beneath either.
  if (in.pointerFromKeys()) return;
  if (kh::AdService* ads = kh::GameServices::current().ads; ads && ads->backOverCard()) return;
  // Only the exit screen toggles; a level being played keeps running behind it.
  if (kh::SceneObject* e = exitScreen.get()) e->setActive(!e->activeSelf());
}

// The level manager has to go off before it goes on, or the last call would find it already
// active. selectLevel is left alone, so the same level number stands.
void UIManager::OnClick_Restart() {
  Is_LevelManager(false);
  Is_PauseScreen(false);
  Is_LevelManager(true);
}

void UIManager::OnClick_Menu() {
  Is_LevelManager(false);
  Is_PauseScreen(false);
  Is_LevelScreen(true);
}

// Copies the toggle's state instead of flipping the button, so the two cannot drift apart.
void UIManager::OnClick_HintToggle(kh::Toggle* change) {
  if (!change) return;
  if (kh::SceneObject* h = hintBtn.get()) h->setActive(change->isOn());
}

void UIManager::OnClick_SoundToggle(kh::Toggle* change) {
  if (change) kh::soundToggled(*change);
}

void UIManager::OnClick_EffectsVolume(kh::Slider* change) {
  if (change) kh::volumeChanged(*change, kh::kEffectsDownKey);
}

void UIManager::OnClick_MusicVolume(kh::Slider* change) {
  if (change) kh::volumeChanged(*change, kh::kMusicDownKey);
}

void UIManager::OnClick_Quit() {
  if (auto& quit = kh::GameServices::current().quit) quit();
}

// Each string is registered separately from its member pointer, so renaming a C++ member does not
// change the name registered here.
KH_REGISTER_BEHAVIOUR(UIManager) {
  c.field("mainScreen", &UIManager::mainScreen);
  c.field("levelManager", &UIManager::levelManager);
  c.field("levelScreen", &UIManager::levelScreen);
  c.field("btnScreen", &UIManager::btnScreen);
  c.field("pauseScreen", &UIManager::pauseScreen);
  c.field("exitScreen", &UIManager::exitScreen);
  c.field("hintBtn", &UIManager::hintBtn);
  c.field("endScreen", &UIManager::endScreen);
  c.handler("OnClick_Restart", &UIManager::OnClick_Restart);
  c.handler("OnClick_Menu", &UIManager::OnClick_Menu);
  c.handler("OnClick_HintToggle", &UIManager::OnClick_HintToggle);
  c.handler("OnClick_SoundToggle", &UIManager::OnClick_SoundToggle);
  c.handler("OnClick_EffectsVolume", &UIManager::OnClick_EffectsVolume);
  c.handler("OnClick_MusicVolume", &UIManager::OnClick_MusicVolume);
  c.handler("OnClick_Quit", &UIManager::OnClick_Quit);
}
