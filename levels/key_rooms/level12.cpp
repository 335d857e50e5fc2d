// Level 12, the nursery: toy blocks on the floor. A tapped block is set aside for a
// second; the block with the key's letter on it hides the key. The key then lies above the
// blocks and is carried to the door.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level12 : public room::Room {
 public:
  kh::ObjRef key;
  kh::SpriteRef keyChange = nullptr;  // the key's picture once it sits in the lock

  void HidePlace(kh::SceneObject* t) {
    // The key lies among the blocks; once found it is drawn above them.
    if (kSpots.tap(*this, t, key.get()) && key && key->parent()) key->parent()->setAsLastSibling();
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

KH_REGISTER_BEHAVIOUR(Level12) {
  Level12::registerBase(c);
  c.field("key", &Level12::key);
  c.field("keyChange", &Level12::keyChange);
  c.handler("HidePlace", &Level12::HidePlace);
}
