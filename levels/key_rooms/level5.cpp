// Level 5, the living room: cushions on the sofa. A tapped cushion is lifted for a second;
// the striped one, like the stripes on the doormat, hides the key. The key is carried to the
// door and locks as soon as the pointer brings it over the door.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level5 : public room::Room {
 public:
  kh::ObjRef key;
  kh::SpriteRef keyChange = nullptr;  // the key's picture once it sits in the lock

  void HidePlace(kh::SceneObject* t) {
    kSpots.tap(*this, t, key.get());
  }

  void onWake() override { drag.takeOrigin(); }

 private:
  void keyTurned() {
    if (key) key->setActive(false);
    startRoutine(OpenDoor());
  }

  room::Driven<kh::OriginReturnDrag> drag{*this, key_room::keyLocksOnDoor(*this, key, closeDoor, keyChange, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageOff, "Obj2", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level5) {
  Level5::registerBase(c);
  c.field("key", &Level5::key);
  c.field("keyChange", &Level5::keyChange);
  c.handler("HidePlace", &Level5::HidePlace);
}
