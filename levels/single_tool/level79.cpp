// Level 79, the hallway: a coat rack of hooks beside the door. Among the hats and the
// scarf hangs the one thing that moves, the brass key. Carried until it touches the
// door, it rocks where it touched, disappears, and the door opens.
#include "levels/single_tool/single_tool.h"
#include "levels/zones/l79_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level79 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L79_Intersect::Complete, L79_Intersect::Complete.subscribe([this] { LevelComplete(); })};
  }
  void onDestroy() override { completeSub.reset(); }
  void onFrame() override { drag.frame(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  // The in-place key-turn; then the key goes and the door opens.
  void keyTouched(kh::SceneObject& key) {
    kh::ObjRef k = key.ref();
    kh::PointerDrag::keyTurnInPlace(*this, key, [this, k] {
      if (kh::SceneObject* o = k.get()) o->setActive(false);
      startRoutine(OpenDoor());
    });
  }

  kh::Subscription<kh::GameEvent> completeSub;
  kh::PointerDrag drag{*this, single_tool::toolTouches("Key", &L79_Intersect::intersect,
                                                       [this](kh::SceneObject& key) { keyTouched(key); })};
};

KH_REGISTER_BEHAVIOUR(Level79) {
  c.field("closeDoor", &Level79::closeDoor);
  c.field("openDoor", &Level79::openDoor);
}
