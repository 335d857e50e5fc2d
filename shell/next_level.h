// NextLevel: the handlers of the control on an open door. OnClick_NextBtn leads on to
// the next level and records progress; Complete closes the game's last level and shows
// the closing screen over the doors.
// Progress is recorded only here.
#pragma once
#include "platform/scene/behaviour.h"

class NextLevel : public kh::SceneBehaviour {
 public:
  void OnClick_NextBtn();
  void Complete();
};
