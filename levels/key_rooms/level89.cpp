// Level 89, the control room: big console buttons sink when pressed and pop back after a
// second; the one that the wiring on the wall leads from the key slot stays down and
// lets the key out.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l89_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level89 : public room::ZoneRoom<Level89, L89_Intersect> {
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

  room::Driven<kh::PointerDrag> drag{*this, key_room::keyToDoor(*this, &L89_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageAndButtonOff, "Button", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level89) {
  Level89::registerBase(c);
  c.field("key", &Level89::key);
  c.handler("HidePlace", &Level89::HidePlace);
}
