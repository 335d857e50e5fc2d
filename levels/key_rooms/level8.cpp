// Level 8, the beach hut: shells and a towel on the sand. A tapped thing is moved aside
// for a second; the big shell that the gull's footprints lead to hides the key, which is
// carried to the door.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level8 : public room::Room {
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
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageOff, "Obj1", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level8) {
  Level8::registerBase(c);
  c.field("key", &Level8::key);
  c.field("keyChange", &Level8::keyChange);
  c.handler("HidePlace", &Level8::HidePlace);
}
