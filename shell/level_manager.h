// LevelManager: the level host. Shown, it makes a fresh instance of the template of
// level `selectLevel` under itself and shows the in-level button layer; hidden, it
// removes the instance and hides the layer. A template that cannot be loaded shows its
// error in place of the room, so the pause screen still leads back to the menu.
#pragma once
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

class LevelManager : public kh::SceneBehaviour {
 public:
  kh::ObjRef level;  // the current level instance

  static std::string templatePath(int levelNumber);

  void onEnable() override;
  void onDisable() override;
};
