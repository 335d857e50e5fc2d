// Level 49, the attic: moving boxes, each marked with a shape. A box that is opened
// stays open; only the one whose mark matches the chalk mark on the door ("Hide") holds
// the key. The key goes onto the door (its zone must record "CloseDoor"). Every frame the
// collider under the pointer is written to the debug log.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "levels/zones/l49_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"

class Level49 : public room::Room {
 public:
  kh::ObjRef key;

  void OnClick_Hide(kh::SceneObject* g) { kSpots.tap(*this, g, key.get()); }

 private:
  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c = key_room::keyToDoor(
        *this, &L49_Intersect::intersect, "CloseDoor", key, [this] { return closeDoor.get(); },
        [this] {
          if (key) key->setActive(false);
          startRoutine(OpenDoor());
        });
    c.onQueryHit = [](kh::SceneObject& hit) { kh::debugLog(hit.name()); };
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageAndButtonOff, "Hide", false,
                                             /*comesBack=*/false, kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level49) {
  Level49::registerBase(c);
  c.field("key", &Level49::key);
  c.handler("OnClick_Hide", &Level49::OnClick_Hide);
}
