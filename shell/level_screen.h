// LevelScreen: one door per level. Doors of completed levels show the open picture,
// the first level not yet completed can be chosen too, later doors stay locked.
// Labels and press handlers are built on the first showing; every showing unlocks.
#pragma once
#include <set>

#include "platform/content/sprite.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

class LevelScreen : public kh::SceneBehaviour {
 public:
  static constexpr const char* kLabelTemplate = "DummyPrefab/DummyText";
  // The child of a locked door that shows it is locked; hidden when the door unlocks.
  static constexpr const char* kPadlockName = "Padlock";
  // The child of a door that marks its room as finished; shown with the open picture.
  static constexpr const char* kDoneMarkName = "DoneMark";

  kh::ObjRef doorGroup;             // its children in order are the doors of levels 1, 2, 3...
  kh::SpriteRef openDoor = nullptr;  // picture of a completed level's door

  void DoorOpen(int whichDoor);
  // A tap on a locked door: its padlock shakes (once at a time).
  void shakePadlock(int whichDoor);
  void OnClick_Back();

  void onWake() override;
  void onEnable() override;

 private:
  static void unlock(kh::SceneObject& door);
  static constexpr float kThreeDigitScale = 0.78f;
  std::set<int> shaking_;  // doors whose padlock is shaking
};
