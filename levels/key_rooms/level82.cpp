// Level 82, the bedroom: the wardrobe, the chest and the bedside drawer open when tapped
// and close again after a second; the wardrobe whose door is ajar stays open with the key
// inside.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l82_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"
#include "platform/scene/widgets.h"

class Level82 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef key;

  void HidePlace(kh::SceneObject* t) {
    kSpots.tap(*this, t, key.get());
  }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L82_Intersect::Complete, L82_Intersect::Complete.subscribe([this] { LevelComplete(); })};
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
  kh::PointerDrag drag{*this, key_room::keyToDoor(*this, &L82_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Cobat", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level82) {
  c.field("closeDoor", &Level82::closeDoor);
  c.field("openDoor", &Level82::openDoor);
  c.field("key", &Level82::key);
  c.handler("HidePlace", &Level82::HidePlace);
}
