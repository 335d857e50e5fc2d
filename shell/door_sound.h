// The creak of a room's door: a small behaviour the level host puts on the new room's
// "OpenDoor" object, so the sound plays whenever a room's door routine shows its open
// door, with no sound code in the room.
#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

class DoorOpenSound : public kh::SceneBehaviour {
 public:
  static constexpr const char* kOpenDoor = "OpenDoor";

  // Puts one on the room's "OpenDoor" child; a room without one is left alone.
  static void attachTo(kh::SceneObject& room);

  void onEnable() override;
};
