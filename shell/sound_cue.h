// A room's own sound, set in its template rather than in its script: a SoundCue on an
// object plays its `sound` when the object is shown (`onShow`), or when a control's
// binding calls its `Play` (a chain pulled). Adding a room's moment needs no code.
#pragma once
#include <string>

#include "platform/scene/behaviour.h"

class SoundCue : public kh::SceneBehaviour {
 public:
  std::string sound;    // an effect of content/Audio ("glass_break")
  bool onShow = false;  // play whenever the object is shown

  void Play();

  void onWake() override;
  void onEnable() override;
};
