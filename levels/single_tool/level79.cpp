// Level 79, the hallway: a coat rack of hooks beside the door. Among the hats and the
// scarf hangs the one thing that moves, the brass key. Carried until it touches the
// door, it rocks where it touched, disappears, and the door opens.
#include "levels/room.h"
#include "levels/single_tool/single_tool.h"
#include "levels/zones/l79_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level79 : public room::ZoneRoom<Level79, L79_Intersect> {
 public:

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  // The in-place key-turn; then the key goes and the door opens.
  void keyTouched(kh::SceneObject& key) {
    kh::ObjRef k = key.ref();
    kh::PointerDrag::keyTurnInPlace(*this, key, [this, k] {
      if (kh::SceneObject* o = k.get()) o->setActive(false);
      startRoutine(OpenDoor());
    });
  }

  room::Driven<kh::PointerDrag> drag{*this, single_tool::toolTouches("Key", &L79_Intersect::intersect,
                                                       [this](kh::SceneObject& key) { keyTouched(key); })};
};

KH_REGISTER_BEHAVIOUR(Level79) {
  Level79::registerBase(c);
}
