#include "shell/next_level.h"

#include <string>

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/store/progress_store.h"
#include "shell/ads.h"
#include "shell/game_services.h"
#include "shell/ui_manager.h"

void NextLevel::OnClick_NextBtn() {
  // This behaviour lives in the level instance that step 3 removes; nothing below
  // touches its members.
  kh::ProgressStore* store = kh::GameServices::current().store;
  kh::playSound(kh::sound::kLeadOn);
  Ads::ShowInterstitial();
  UIManager::selectLevel += 1;
  UIManager::Is_LevelManager(false);
  UIManager::Is_PauseScreen(false);
  UIManager::Is_LevelScreen(true);  // refreshes the doors from the count stored so far
  UIManager::Is_LevelManager(true);
  UIManager::Is_LevelScreen(false);
  if (!store) return;
  const int done = store->get("DONE_LEVEL");
  if (UIManager::selectLevel > done) {
    store->set("DONE_LEVEL", done + 1);
    store->saveSoon();
  }
  kh::debugLog(std::to_string(store->get("DONE_LEVEL")));
}

void NextLevel::Complete() {
  // Saved before the doors are shown, so they show the last door finished at once; the
  // closing screen stands over them until the player goes back to the doors.
  kh::ProgressStore* store = kh::GameServices::current().store;
  kh::playSound(kh::sound::kLeadOn);
  if (store) {
    store->set("DONE_LEVEL", 100);
    store->saveSoon();
  }
  Ads::ShowInterstitial();
  UIManager::Is_LevelManager(false);
  UIManager::Is_PauseScreen(false);
  UIManager::Is_LevelScreen(true);
  UIManager::Is_EndScreen(true);
}

KH_REGISTER_BEHAVIOUR(NextLevel) {
  c.handler("OnClick_NextBtn", &NextLevel::OnClick_NextBtn);
  c.handler("Complete", &NextLevel::Complete);
}
