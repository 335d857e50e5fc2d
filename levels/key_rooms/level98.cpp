// Level 98, the library: big books on the shelf. A tapped book is pulled out for a
// second; the one with the ribbon that matches the note stays out and the key lies
// behind it.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l98_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"
#include "platform/scene/widgets.h"

class Level98 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef key;

  void HidePlace(kh::SceneObject* t) {
    kSpots.tap(*this, t, key.get());
  }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L98_Intersect::Complete, L98_Intersect::Complete.subscribe([this] { LevelComplete(); })};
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
  kh::PointerDrag drag{*this, key_room::keyToDoor(*this, &L98_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Hide", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level98) {
  c.field("closeDoor", &Level98::closeDoor);
  c.field("openDoor", &Level98::openDoor);
  c.field("key", &Level98::key);
  c.handler("HidePlace", &Level98::HidePlace);
}
