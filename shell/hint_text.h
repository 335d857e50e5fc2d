// HintText: the hint popup. Every showing asks for a rewarded video and says so; a
// video watched to the end shows the hint of the level being played, a failed or
// skipped one says to try again.
#pragma once
#include <string>
#include <vector>

#include "platform/core/game_event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/widget_ref.h"

class HintText : public kh::SceneBehaviour {
 public:
  static constexpr const char* kLoading = "Ads Loaded...";
  static constexpr const char* kFailed = "Try next time...";

  kh::TextRef text;
  std::vector<std::string> hints;  // entry n - 1 is the hint of level n

  void rewardedFinished();
  void rewardedFailed();

  void onWake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  kh::Subscription<kh::GameEvent> finished_, failed_;
};
