// Level 32, the ship's cabin: the key is corked up in the bottle on the captain's table.
// Tap the bottle to break it; the key lies in the glass. Carried over the door (the door is
// found under the carried key), it turns in the lock and the door opens. Let go anywhere
// else, it slides back to where it lay, and cannot be taken on the way.
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "platform/content/behaviour_registry.h"

class Level32 : public room::Room {
 public:
  kh::ObjRef Bottle;
  kh::ObjRef breakBottle;
  kh::ObjRef key;

  void Onclick_Bottle() {
    if (Bottle) Bottle->setActive(false);
    if (breakBottle) breakBottle->setActive(true);
    if (key) key->setActive(true);
  }

  // The key's home is where it lies when the room opens, not where it is picked.
  void onEnable() override {
    if (key) drag.previousPos = key->position();
  }

 private:
  kh::PointerDrag::Config dragConfig() {
    auto c = key_room::keyOverDoor([this](kh::SceneObject& carried) { key_room::turnInDoor(*this, carried, key); });
    c.recordPickPosition = false;
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level32) {
  Level32::registerBase(c);
  c.field("Bottle", &Level32::Bottle);
  c.field("breakBottle", &Level32::breakBottle);
  c.field("key", &Level32::key);
  c.handler("Onclick_Bottle", &Level32::Onclick_Bottle);
}
