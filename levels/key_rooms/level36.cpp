// Level 36, the wine cellar: the key lies behind one of the barrels. Tapping a barrel
// rolls it out of sight for a second; the one marked like the padlock stays away and the
// key appears. The key goes into the padlock hanging on the door, not onto the door itself.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l36_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level36 : public room::ZoneRoom<Level36, L36_Intersect> {
 public:
  kh::ObjRef key;

  void HidePlace(kh::SceneObject* t) {
    kSpots.tap(*this, t, key.get());
  }

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  void keyTurned() {
    if (key) key->setActive(false);
    startRoutine(OpenDoor());
  }
  // The padlock: the first child of the door's first child.
  kh::SceneObject* lockOfDoor() const {
    kh::SceneObject* door = closeDoor.get();
    kh::SceneObject* frame = door ? door->child(0) : nullptr;
    return frame ? frame->child(0) : nullptr;
  }

  room::Driven<kh::PointerDrag> drag{*this, key_room::keyToDoor(*this, &L36_Intersect::intersect, "Lock", key,
                                                  [this] { return lockOfDoor(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageAndButtonOff, "Hide", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level36) {
  Level36::registerBase(c);
  c.field("key", &Level36::key);
  c.handler("HidePlace", &Level36::HidePlace);
}
