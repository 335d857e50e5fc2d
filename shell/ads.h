// Ads: the one object that talks to the advertising service. It shows the banner once
// it is ready, offers the interstitial and rewarded-video requests to the rest of the
// game, and reports the outcome of a rewarded video through two events.
#pragma once
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/core/game_event.h"
#include "platform/scene/behaviour.h"

class Ads : public kh::SceneBehaviour, public kh::AdListener {
 public:
  static kh::BehaviourRef _THIS;
  static kh::GameEvent RewardedFinished;  // a rewarded video was watched to the end
  static kh::GameEvent RewardedFailed;    // a rewarded video failed or was skipped
  static Ads* instance();

  // The build's identifier at the advertising service (seven digits).
  static const char* gameIdSetting();

  std::string gameId;
  std::string bannerId = "banner";
  std::string rewardedId = "rewardedVideo";
  bool testMode = true;

  Ads();

  static void ShowInterstitial();
  static void ShowRewarded();

  kh::Routine ShowBannerWhenReady();

  void onWake() override;
  void onStart() override;
  void onDestroy() override;

  void onAdReady(const std::string& placement) override;
  void onAdError(const std::string& message) override;
  void onAdStart(const std::string& placement) override;
  void onAdFinish(const std::string& placement, int result) override;

 private:
  static kh::AdService& service();

  bool musicPausedForCard_ = false;  // the game's music rests while an ad card has the screen
};
