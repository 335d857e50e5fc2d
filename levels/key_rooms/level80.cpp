// Level 80, the bathroom: loose wall tiles. A tapped tile comes off for a second; the
// cracked one stays off and shows the key in the wall behind it.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l80_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"
#include "platform/scene/widgets.h"

class Level80 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef key;

  void HidePlace(kh::SceneObject* t) {
    kSpots.tap(*this, t, key.get());
  }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L80_Intersect::Complete, L80_Intersect::Complete.subscribe([this] { LevelComplete(); })};
  }
  void onDestroy() override { completeSub.reset(); }
  void onFrame() override { drag.frame(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  void keyTurned() {
    if (key) key->setActive(false);
    startRoutine(OpenDoor());
  }

  kh::Subscription<kh::GameEvent> completeSub;
  kh::PointerDrag drag{*this, key_room::keyToDoor(*this, &L80_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Tiles", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level80) {
  c.field("closeDoor", &Level80::closeDoor);
  c.field("openDoor", &Level80::openDoor);
  c.field("key", &Level80::key);
  c.handler("HidePlace", &Level80::HidePlace);
}
