// Level 40, the potter's courtyard: six clay pots stand before the blue door. A tapped pot
// cracks for good; the tile panel on the wall shows which pot the key was sealed in. The
// key found in the shards is carried to the door. Every frame the pointer rests on a
// collider its name goes to the debug log.
#include <optional>
#include <string>
#include "levels/room.h"

#include "levels/key_rooms/key_room.h"
#include "levels/zones/l40_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"

class Level40 : public room::Room {
 public:
  kh::ObjRef key;
  kh::SpriteRef potCrack = nullptr;

  // The pot takes the cracked picture and stops reacting; "Pot_6" holds the key.
  void OnClick_Pot(kh::SceneObject* g) {
    const kh::SearchSpots pots{{kh::SearchSpots::Hide::Crack, std::string("Pot_6"), false, false,
                                kh::SearchSpots::Reveal::Activate, potCrack}};
    pots.tap(*this, g, key.get());
  }

 private:
  void keyTurned() {
    if (key) key->setActive(false);
    startRoutine(OpenDoor());
  }
  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c = key_room::keyToDoor(*this, &L40_Intersect::intersect, "CloseDoor", key,
                                                    [this] { return closeDoor.get(); }, [this] { keyTurned(); });
    c.onQueryHit = [](kh::SceneObject& hit) { kh::debugLog(hit.name()); };
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level40) {
  Level40::registerBase(c);
  c.field("key", &Level40::key);
  c.field("potCrack", &Level40::potCrack);
  c.handler("OnClick_Pot", &Level40::OnClick_Pot);
}
