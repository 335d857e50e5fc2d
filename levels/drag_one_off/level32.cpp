// Level 32, the ship's cabin: the key is corked up in the bottle on the captain's table.
// Tap the bottle to break it; the key lies in the glass. Carried over the door (the door is
// found under the carried key), it turns in the lock and the door opens. Let go anywhere
// else, it slides back to where it lay, and cannot be taken on the way.
#include "mechanics/pointer_drag.h"
#include "platform/content/behaviour_registry.h"
#include "platform/physics/physics.h"

class Level32 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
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
  void onFrame() override { drag.frame(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  void keyInDoor(kh::SceneObject& carried) {
    if (carried.collider()) carried.collider()->enabled = false;
    kh::SceneObject* k = key.get();
    kh::SceneObject* door = closeDoor.get();
    if (!k || !door) return;
    kh::PointerDrag::keyTurn(*this, *k, door->position(), [this] {
      if (key) key->setActive(false);
      startRoutine(OpenDoor());
    });
  }

  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c;
    c.canPick = kh::PointerDrag::named("Key");
    c.target = kh::PointerDrag::TargetTest::Pointer;
    c.ignoreCarriedInQuery = true;  // the carried key lies under the pointer; the door is below it
    c.accepts = kh::PointerDrag::touchedNamed("CloseDoor");
    c.onSuccess = [this](kh::SceneObject& carried, kh::SceneObject&) { keyInDoor(carried); };
    c.release = kh::PointerDrag::Release::GuardedSnapBack;
    c.recordPickPosition = false;
    return c;
  }

  kh::PointerDrag drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level32) {
  c.field("closeDoor", &Level32::closeDoor);
  c.field("openDoor", &Level32::openDoor);
  c.field("Bottle", &Level32::Bottle);
  c.field("breakBottle", &Level32::breakBottle);
  c.field("key", &Level32::key);
  c.handler("Onclick_Bottle", &Level32::Onclick_Bottle);
}
