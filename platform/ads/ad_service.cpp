/*
 * Turns ad requests into timed entries in one pending list and delivers them to the listener from
 * update(), which also advances the service's own clock. Requests check readiness first, then
 * queue their answers or open a card drawn as scene objects; closing that card queues its finish.
 * Readiness, the interstitial interval and the countdown are measured on this clock, so none of
 * them moves unless update() is called. The host should sleep no longer than secondsToNextEvent()
 * says.
 */
#include "platform/ads/ad_service.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"

namespace kh {

namespace {
// Lets the layout use a canvas 1280 units high that spans 10 scene units: y = -592 on the canvas
// lands at -4.625.
constexpr float kCanvasScale = 10.0f / 1280.0f;

SceneObject& overlayCanvas(Scene& scene, const char* name) {
  SceneObject& o = scene.createObject(name);
  o.setLocalScale({kCanvasScale, kCanvasScale, 1});
  return o;
}

SceneObject& label(Scene& scene, SceneObject& parent, const char* name, std::string text, float y, float size,
                   Color color) {
  SceneObject& t = scene.createObject(name, &parent);
  t.setLocalPosition({0, y, 0});
  t.setSize({640, size * 1.6f});
  Text& tx = t.addText();
  tx.setText(std::move(text));
  tx.setFontSize(size);
  tx.setColor(color);
  return t;
}
}  // namespace

AdService& AdService::global() {
  static AdService s;
  return s;
}

// Without a scene there is nowhere to draw, so a null scene counts as headless whatever the flag
// says.
void AdService::attach(Scene* scene, bool headless) {
  scene_ = scene;
  headless_ = headless || !scene;
}

// Drops the references but destroys no object. The clock and the pending entries stay, so answers
// already queued still come from update().
void AdService::detach() {
  scene_ = nullptr;
  headless_ = true;
  card_ = {};
  banner_ = {};
  countdown_ = {};
}

// The assignment also forgets the listener, the settings and the clock, so the service must be
// attached, given a listener and initialized again.
void AdService::reset() {
  detach();
  *this = AdService();
}

// Stores an absolute time on the service's clock. A delay of 0 still waits for update(), which
// keeps callbacks out of the request itself.
void AdService::schedule(double delay, Pending::Kind k, std::string placement, int result) {
  pending_.push_back({now_ + delay, k, std::move(placement), result});
}

void AdService::initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId;
  testMode_ = testMode;
  // A repeated call changes only the id and the test flag; readiness is neither restarted nor
  // announced twice.
  if (initialized_) return;
  initialized_ = true;
  readyAt_ = now_ + kReadyDelay;
  schedule(kReadyDelay, Pending::Ready, "banner");
  schedule(kReadyDelay, Pending::Ready, kDefaultPlacement);
  schedule(kReadyDelay, Pending::Ready, "rewardedVideo");
}

bool AdService::isReady(const std::string& placement) const {
  ++readyChecks_;
  // The tolerance absorbs rounding in a clock summed from many small steps; update() uses the same
  // one, so readiness and its callback agree.
  if (!initialized_ || now_ + 1e-9 < readyAt_) return false;
  return placement != "banner" || bannerAvailable_;
}

void AdService::showBanner(const std::string& placement) {
  if (!isReady(placement)) {
    pending_.push_back({now_, Pending::Finish, "", -1});  // reported as an error below
    return;
  }
  if (bannerShown_) return;
  bannerShown_ = true;
  drawBanner();
}

void AdService::drawBanner() {
  if (headless_ || !scene_) return;
  SceneObject& c = overlayCanvas(*scene_, "AdBanner");
  // The strip's centre lies 48 units inside the canvas edge; at 92 high it spans -638 to -546 at
  // the bottom.
  float y = bannerPos_ == BannerPosition::BottomCenter ? -640 + 48 : 640 - 48;
  SceneObject& strip = scene_->createObject("Strip", &c);
  strip.setLocalPosition({0, y, 0});
  strip.setSize({600, 92});
  strip.addImage().setColor({0.93f, 0.93f, 0.9f, 1});
  label(*scene_, strip, "Label", "Test ad \xC2\xB7 banner", 0, 30, {0.35f, 0.35f, 0.35f, 1});
  banner_ = c.ref();
}

void AdService::show() {
  ++showRequests_;
  const std::string p = kDefaultPlacement;
  if (!isReady(p)) {
    schedule(0, Pending::Finish, p, kAdFailed);
    return;
  }
  // With the default 60 s, a card at 100 s makes a request at 150 s finish at once, with no start
  // callback. The initial value lies so far back that the first request passes.
  if (now_ - lastInterstitial_ < interstitialInterval_) {
    // A friendly network serves at most one card a minute; the rest count as served.
    schedule(0, Pending::Finish, p, kAdFinished);
    return;
  }
  lastInterstitial_ = now_;
  schedule(0, Pending::Start, p);
  // One card at a time: a request made while another card is up is answered by timer, so
  // cardPlacement_ still belongs to the card on screen.
  if (headless_ || card_) {
    schedule(kQuickAnswer, Pending::Finish, p, kAdFinished);
    return;
  }
  openCard(p, false);
}

void AdService::show(const std::string& placement) {
  if (placement == kDefaultPlacement) return show();
  ++showRequests_;
  if (!isReady(placement) || mode_ == RewardMode::Failed) {
    schedule(kQuickAnswer, Pending::Finish, placement, kAdFailed);
    return;
  }
  schedule(0, Pending::Start, placement);
  switch (mode_) {
    case RewardMode::Never: return;  // the network never answers
    case RewardMode::Skipped: schedule(kQuickAnswer, Pending::Finish, placement, kAdSkipped); return;
    case RewardMode::Failed: return;
    case RewardMode::Finished: break;
  }
  if (headless_ || card_) {
    schedule(kRewardedLength, Pending::Finish, placement, kAdFinished);
    return;
  }
  openCard(placement, true);
}

void AdService::openCard(const std::string& placement, bool rewarded) {
  cardPlacement_ = placement;
  cardRewarded_ = rewarded;
  // Only rewarded cards read this end time; an interstitial waits for its button or the back key.
  cardEndsAt_ = now_ + kRewardedLength;
  SceneObject& c = overlayCanvas(*scene_, "AdCard");
  SceneObject& back = scene_->createObject("Backdrop", &c);
  back.setSize({720, 1280});
  back.addImage().setColor({0.08f, 0.09f, 0.12f, 1});  // opaque: nothing of the popup below shows; catches every tap
  label(*scene_, c, "Title", "Test ad", 160, 64, {1, 1, 1, 1});
  label(*scene_, c, "Kind", rewarded ? "Rewarded video" : "Interstitial", 60, 36, {0.8f, 0.85f, 0.9f, 1});
  if (rewarded) countdown_ = label(*scene_, c, "Countdown", "", -40, 40, {1, 0.85f, 0.4f, 1}).ref();
  SceneObject& btn = scene_->createObject(rewarded ? "AdSkipButton" : "AdCloseButton", &c);
  btn.setLocalPosition({0, -260, 0});
  btn.setSize({300, 110});
  btn.addImage().setColor({0.95f, 0.95f, 0.95f, 1});
  label(*scene_, btn, "Label", rewarded ? "Skip" : "Close", 0, 40, {0.1f, 0.1f, 0.1f, 1});
  btn.addButton().onClick.push_back([this, rewarded] { closeCard(rewarded ? kAdSkipped : kAdFinished); });
  card_ = c.ref();
  refreshCountdown();
}

void AdService::refreshCountdown() {
  SceneObject* t = countdown_.get();
  if (!t || !t->text()) return;
  // Rounds up, so 4.2 s left reads 5, while the tolerance keeps a hair over 3 s from reading 4.
  int left = std::max(0, static_cast<int>(std::ceil(cardEndsAt_ - now_ - 1e-9)));
  std::string s = "Reward in " + std::to_string(left) + " s";
  if (t->text()->text() != s) t->text()->setText(s);
}

bool AdService::backOverCard() {
  if (!card_) return false;
  if (!cardRewarded_) closeCard(kAdFinished);
  return true;
}

void AdService::closeCard(int result) {
  if (SceneObject* c = card_.get()) scene_->destroy(c);
  card_ = {};
  countdown_ = {};
  // When update() closes the card at the countdown's end, this entry is already due and goes out
  // in that same update; after a tap it waits for the next one.
  schedule(0, Pending::Finish, cardPlacement_, result);
}

double AdService::secondsToNextEvent() const {
  double t = std::numeric_limits<double>::infinity();
  for (auto& p : pending_) t = std::min(t, p.at - now_);
  if (card_ && cardRewarded_) {
    // The countdown changes every whole second and ends the card.
    double left = cardEndsAt_ - now_;
    // With 3.4 s left the text next changes in 0.4 s, when it goes from 4 to 3.
    t = std::min(t, left - std::floor(left));
  }
  return std::max(0.0, t);
}

void AdService::update(double dt) {
  now_ += dt;
  if (card_) {
    if (cardRewarded_ && now_ + 1e-9 >= cardEndsAt_) closeCard(kAdFinished);
    else refreshCountdown();
  } else if (cardRewarded_ && countdown_) {
    countdown_ = {};
  }
  if (pending_.empty()) return;
  // Callbacks may make new requests; those wait for a later update.
  std::vector<Pending> due, later;
  // Keeps the order of the requests, so a start queued before its finish is delivered first even
  // when one long step makes both due.
  for (auto& p : pending_) (p.at <= now_ + 1e-9 ? due : later).push_back(std::move(p));
  pending_ = std::move(later);
  for (auto& p : due) {
    // Entries that fall due with no listener set are dropped, not kept for a later one.
    if (!listener_) continue;
    switch (p.kind) {
      case Pending::Ready: listener_->onAdReady(p.placement); break;
      case Pending::Start: listener_->onAdStart(p.placement); break;
      case Pending::Finish:
        // Show results run from 0 to 2, so a negative one marks the refused banner request.
        if (p.result < 0) listener_->onAdError("banner placement is not ready");
        else listener_->onAdFinish(p.placement, p.result);
        break;
    }
  }
}

}  // namespace kh
