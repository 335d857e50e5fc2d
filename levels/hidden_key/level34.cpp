// Level 34, the greenhouse: the key is buried in one of the flower pots on the bench.
// A lifted pot goes back after a second, except the one the gardener's note points at
// ("HidePlace"), which stays away and shows the key. The door is found under the pointer:
// the key vanishes into the lock the moment it is carried over the door.
#include "levels/hidden_key/hidden_key.h"
#include "levels/room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/physics/physics.h"

class Level34 : public room::Room {
 public:
  kh::ObjRef Key;

  void OnClick_Hide(kh::SceneObject* gm) { kSpots.tap(*this, gm, Key.get()); }

 private:
  // The key goes at once (hidden, collider off); its turn still runs unseen and opens.
  void keyInDoor() {
    kh::SceneObject* k = Key.get();
    kh::SceneObject* door = closeDoor.get();
    if (!k || !door) return;
    k->setActive(false);
    if (k->collider()) k->collider()->enabled = false;
    kh::PointerDrag::keyTurn(*this, *k, door->position(), [this] {
      if (Key) Key->setActive(false);
      startRoutine(OpenDoor());
    });
  }

  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c;
    c.canPick = kh::PointerDrag::named("Key");
    c.target = kh::PointerDrag::TargetTest::Pointer;
    // The carried key lies under the pointer; the query looks past it to find the door.
    c.ignoreCarriedInQuery = true;
    c.accepts = [](const kh::SceneObject& carried, const kh::SceneObject& touched) {
      return carried.name() == "Key" && touched.name() == "CloseDoor";
    };
    c.onSuccess = [this](kh::SceneObject&, kh::SceneObject&) { keyInDoor(); };
    c.release = kh::PointerDrag::Release::GuardedSnapBack;
    c.guardedSlides = kh::PointerDrag::named("Key");
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "HidePlace", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level34) {
  Level34::registerBase(c);
  c.field("Key", &Level34::Key);
  c.handler("OnClick_Hide", &Level34::OnClick_Hide);
}
