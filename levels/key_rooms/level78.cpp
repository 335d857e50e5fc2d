// Level 78, the attic: the key is in one of the cardboard boxes. A tapped box fades for a
// second; the box that the moonlight falls on stays open, can no longer be tapped, and the
// key appears.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l78_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"
#include "platform/scene/widgets.h"

class Level78 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef key;

  void HidePlace(kh::SceneObject* t) {
    if (!t) return;
    // The box that holds the key stays open and can no longer be tapped.
    if (kSpots.isSpecial(*t) && t->button()) t->button()->setEnabled(false);
    kSpots.tap(*this, t, key.get());
  }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L78_Intersect::Complete, L78_Intersect::Complete.subscribe([this] { LevelComplete(); })};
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
  kh::PointerDrag drag{*this, key_room::keyToDoor(*this, &L78_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageOff, "Hide", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level78) {
  c.field("closeDoor", &Level78::closeDoor);
  c.field("openDoor", &Level78::openDoor);
  c.field("key", &Level78::key);
  c.handler("HidePlace", &Level78::HidePlace);
}
