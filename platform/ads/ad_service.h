// The advertising service, as the game sees it, and our stand-in for it. No ad network
// runs here, so AdService behaves like a network's test mode: placements become ready
// after a short delay, the banner is a strip at the bottom centre marked as a test ad,
// an interstitial is a full-screen test card that the player closes, and a rewarded
// video is a card with a countdown that ends in the finish callback ("finished"), or
// "skipped" when the player skips. Headless, nothing is drawn and no input is blocked.
//
// Rules: callbacks come on the main thread from update(), never from inside a request;
// every show request ends in exactly one finish callback (unless the reward mode is
// Never, which models a network that never answers).
#pragma once
#include <string>
#include <vector>

#include "platform/scene/scene_object.h"

namespace kh {

class Scene;

// Show result reported by the service for a finished show.
enum AdShowResult : int { kAdFailed = 0, kAdSkipped = 1, kAdFinished = 2 };

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void onAdReady(const std::string& placement) = 0;
  virtual void onAdError(const std::string& message) = 0;
  virtual void onAdStart(const std::string& placement) = 0;
  virtual void onAdFinish(const std::string& placement, int result) = 0;
};

class AdService {
 public:
  // How rewarded videos end: the runner's `ads` verb and the --ads option set it.
  enum class RewardMode { Finished, Skipped, Failed, Never };
  enum class BannerPosition { BottomCenter, TopCenter };

  static constexpr const char* kDefaultPlacement = "video";
  static constexpr double kReadyDelay = 0.5;       // placements become ready after this
  static constexpr double kRewardedLength = 5.0;   // the countdown of a rewarded video
  static constexpr double kQuickAnswer = 0.3;      // headless answers and refusals

  static AdService& global();

  // The scene in which the cards and the banner are drawn; headless draws nothing.
  void attach(Scene* scene, bool headless);
  void detach();

  // Operations the game uses.
  void setListener(AdListener* l) { listener_ = l; }
  void initialize(const std::string& gameId, bool testMode);
  bool isReady(const std::string& placement) const;
  void setBannerPosition(BannerPosition p) { bannerPos_ = p; }
  void showBanner(const std::string& placement);
  void show();                               // interstitial, default placement
  void show(const std::string& placement);   // rewarded video, or any placement

  // The stand-in's own controls.
  void setRewardMode(RewardMode m) { mode_ = m; }
  RewardMode rewardMode() const { return mode_; }
  // At most one interstitial card per this many seconds; requests in between are answered
  // as served without a card.
  void setInterstitialInterval(double seconds) { interstitialInterval_ = seconds; }
  // Banner never ready (a network with no fill): for testing the banner routine.
  void setBannerAvailable(bool a) { bannerAvailable_ = a; }
  void update(double dt);
  // Seconds until update() has something to do (a callback due, a countdown to redraw);
  // infinity when nothing is pending, so an idle window may sleep.
  double secondsToNextEvent() const;
  bool initialized() const { return initialized_; }
  bool bannerShown() const { return bannerShown_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  bool cardShown() const { return static_cast<bool>(card_); }
  // The back key over a card: an interstitial closes (as its Close does); a rewarded
  // video plays on (only its Skip gives up the reward). True when a card took the key.
  bool backOverCard();
  int showRequests() const { return showRequests_; }
  int readyChecks() const { return readyChecks_; }
  // Forgets everything (a relaunch of the game).
  void reset();

 private:
  struct Pending {
    double at;
    enum Kind { Ready, Start, Finish } kind;
    std::string placement;
    int result;
  };
  void schedule(double delay, Pending::Kind k, std::string placement, int result = 0);
  void openCard(const std::string& placement, bool rewarded);
  void closeCard(int result);
  void drawBanner();
  void refreshCountdown();

  AdListener* listener_ = nullptr;
  Scene* scene_ = nullptr;
  bool headless_ = true;
  bool initialized_ = false;
  bool testMode_ = false;
  std::string gameId_;
  double now_ = 0;
  double readyAt_ = -1;
  double lastInterstitial_ = -1e9;
  double interstitialInterval_ = 60;
  bool bannerAvailable_ = true;
  bool bannerShown_ = false;
  BannerPosition bannerPos_ = BannerPosition::BottomCenter;
  RewardMode mode_ = RewardMode::Finished;
  std::vector<Pending> pending_;
  int showRequests_ = 0;
  mutable int readyChecks_ = 0;
  // The card on screen (windowed only).
  ObjRef card_;
  ObjRef countdown_;
  std::string cardPlacement_;
  bool cardRewarded_ = false;
  double cardEndsAt_ = 0;
  ObjRef banner_;
};

}  // namespace kh
