// Level 12, the nursery: toy blocks on the floor. A tapped block is set aside for a
// second; the block with the key's letter on it hides the key. The key then lies above the
// blocks and is carried to the door.
#include "levels/key_rooms/key_room.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level12 : public key_room::LockOnDoorRoom {
 public:
  Level12() : LockOnDoorRoom(kSpots) {}

  void HidePlace(kh::SceneObject* t) {
    // The key lies among the blocks; once found it is drawn above them.
    if (spots().tap(*this, t, key.get()) && key && key->parent()) key->parent()->setAsLastSibling();
  }

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageOff, "Obj1", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level12) { Level12::registerBase(c); }
