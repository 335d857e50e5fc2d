// MainScreen: the title screen. Play asks for an interstitial; the switch to the level
// select screen is the Play button's own authored binding.
#pragma once
#include "platform/scene/behaviour.h"

class MainScreen : public kh::SceneBehaviour {
 public:
  void OnClick_Play();
};
