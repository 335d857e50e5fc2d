// LevelManager: the level host. Shown, it makes a fresh instance of the template of
// level `selectLevel` under itself and shows the in-level button layer; hidden, it
// removes the instance and hides the layer. A template that cannot be loaded shows the
// authored "room can't be opened" screen in place of the room (the reason goes to the
// log), and its button and the pause screen lead back to the doors.
#pragma once
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

class RoomCue;

class LevelManager : public kh::SceneBehaviour {
 public:
  kh::ObjRef level;       // the current level instance
  kh::ObjRef roomClosed;  // shown in place of a room that cannot be loaded
  kh::ObjRef roomCue;     // the layer that shows, once, what a new room lets you touch

  static std::string templatePath(int levelNumber);

  void onEnable() override;
  void onDisable() override;

 private:
  RoomCue* cue() const;
};
