// Level 34, the greenhouse: the key is buried in one of the flower pots on the bench.
// A lifted pot goes back after a second, except the one the gardener's note points at
// ("HidePlace"), which stays away and shows the key. The door is found under the pointer:
// the key vanishes into the lock the moment it is carried over the door.
#include "levels/hidden_key/hidden_key.h"
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"
#include "platform/content/behaviour_registry.h"

class Level34 : public room::Room {
 public:
  kh::ObjRef Key;

  void OnClick_Hide(kh::SceneObject* gm) { kSpots.tap(*this, gm, Key.get()); }

 private:
  // The key goes at once (hidden); its turn still runs unseen and opens.
  room::Driven<kh::PointerDrag> drag{*this, key_room::keyOverDoor([this](kh::SceneObject& carried) {
                                       carried.setActive(false);
                                       key_room::turnInDoor(*this, carried, Key);
                                     })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "HidePlace", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level34) {
  Level34::registerBase(c);
  c.field("Key", &Level34::Key);
  c.handler("OnClick_Hide", &Level34::OnClick_Hide);
}
