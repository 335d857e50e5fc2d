/*
 * Ties the popup's text to the outcome of a rewarded video. Showing the popup requests the video;
 * the two ad events, listened to from waking until destruction, then replace the text.
 */
#include "shell/hint_text.h"

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/content/behaviour_registry.h"
#include "shell/ads.h"
#include "shell/ui_manager.h"

void HintText::onWake() {
  finished_ = {Ads::RewardedFinished, Ads::RewardedFinished.subscribe([this] { rewardedFinished(); })};
  failed_ = {Ads::RewardedFailed, Ads::RewardedFailed.subscribe([this] { rewardedFailed(); })};
}

void HintText::onDestroy() {
  finished_.reset();
  failed_.reset();
}

void HintText::onEnable() {
  kh::playSound(kh::sound::kHint);
  Ads::ShowRewarded();
  if (text) text->setText(kLoading);
}

void HintText::rewardedFinished() {
  const int n = UIManager::selectLevel;
  // Level 1 reads hints[0]; a level number outside 1 to hints.size() leaves the text as it was.
  if (!text || n < 1 || n > static_cast<int>(hints.size())) return;
  text->setText(hints[n - 1]);
}

void HintText::rewardedFailed() {
  if (text) text->setText(kFailed);
}

KH_REGISTER_BEHAVIOUR(HintText) {
  c.field("text", &HintText::text);
  c.field("hints", &HintText::hints);
  c.handler("rewardedFinished", &HintText::rewardedFinished);
  c.handler("rewardedFailed", &HintText::rewardedFailed);
}
