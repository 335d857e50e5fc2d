/*
 * Connects the game to the advertising service. onWake() publishes the instance that the static
 * requests use; onStart() registers it as listener, initialises the service and starts the routine
 * that polls for the banner. Results come back through onAdFinish(), which restarts music stopped
 * by onAdStart() and raises an event if the placement was the rewarded one.
 */
#include "shell/ads.h"

#include "platform/audio/audio_service.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "shell/game_services.h"

#ifndef KEYHOLE_AD_GAME_ID
#error "KEYHOLE_AD_GAME_ID must be set by the build"
#endif

kh::BehaviourRef Ads::_THIS;
kh::GameEvent Ads::RewardedFinished;
kh::GameEvent Ads::RewardedFailed;

Ads* Ads::instance() { return static_cast<Ads*>(_THIS.get()); }

const char* Ads::gameIdSetting() { return KEYHOLE_AD_GAME_ID; }

// The running game's own service comes first; the global one serves when none is set.
kh::AdService& Ads::service() {
  auto* s = kh::GameServices::current().ads;
  return s ? *s : kh::AdService::global();
}

Ads::Ads() : gameId(gameIdSetting()) {}

// The first instance to wake keeps _THIS. A gameId assigned after construction is overwritten by
// the build's value.
void Ads::onWake() {
  if (!_THIS) _THIS = ref();
  gameId = gameIdSetting();
}

void Ads::onStart() {
  kh::AdService& s = service();
  // The listener is set before initialize(), so a callback arriving during initialisation has a
  // receiver.
  s.setListener(this);
  s.initialize(gameId, testMode);
  startRoutine(ShowBannerWhenReady());
}

void Ads::onDestroy() {
  // Only the published instance clears _THIS, so a second one going away leaves the first
  // reachable.
  if (_THIS.get() == this) _THIS = {};
  service().setListener(nullptr);
}

kh::Routine Ads::ShowBannerWhenReady() {
  // No limit on the tries: a network without fill is asked again every half second.
  for (;;) {
    kh::AdService& s = service();
    if (s.isReady(bannerId)) {
      s.setBannerPosition(kh::AdService::BannerPosition::BottomCenter);
      s.showBanner(bannerId);
      co_return;
    }
    co_await kh::wait(0.5);
  }
}

void Ads::ShowInterstitial() { service().show(); }

void Ads::ShowRewarded() {
  if (Ads* a = instance()) service().show(a->rewardedId);
}

void Ads::onAdReady(const std::string&) { kh::debugLog("Ads: ready callback"); }
void Ads::onAdError(const std::string&) { kh::debugLog("Ads: error callback"); }
void Ads::onAdStart(const std::string&) {
  kh::debugLog("Ads: start callback");
  // A card plays over the game, as a video with its own sound would: the music waits.
  kh::AudioService* audio = kh::AudioService::current();
  // The flag is set only if music was playing, so onAdFinish() cannot switch on music the player
  // had turned off.
  if (audio && audio->musicOn() && service().cardShown()) {
    audio->setMusic(false);
    musicPausedForCard_ = true;
  }
}

void Ads::onAdFinish(const std::string& placement, int result) {
  // Done before the result is looked at, so the music returns after an unknown result as well.
  if (kh::AudioService* audio = kh::AudioService::current(); audio && musicPausedForCard_) audio->setMusic(true);
  musicPausedForCard_ = false;
  const bool rewarded = placement == rewardedId;
  switch (result) {
    case kh::kAdFailed:
      if (rewarded) RewardedFailed.raise();
      kh::debugLog("Failed");
      break;
    case kh::kAdSkipped:
      if (rewarded) RewardedFailed.raise();
      kh::debugLog("Skipped");
      break;
    case kh::kAdFinished:
      if (rewarded) RewardedFinished.raise();
      kh::debugLog("Finished");
      break;
    default: break;  // an unknown result does nothing at all
  }
}

KH_REGISTER_BEHAVIOUR(Ads) {}
