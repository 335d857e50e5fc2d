// Level 92, the greenhouse: flower pots on the shelves. A tapped pot is lifted for a
// second; the pot the bee is buzzing round stays lifted and the key lies under it.
#include "levels/key_rooms/key_room.h"
#include "levels/zones/l92_intersect.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"
#include "platform/scene/widgets.h"

class Level92 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef key;

  void HidePlace(kh::SceneObject* t) {
    kSpots.tap(*this, t, key.get());
  }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L92_Intersect::Complete, L92_Intersect::Complete.subscribe([this] { LevelComplete(); })};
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
  kh::PointerDrag drag{*this, key_room::keyToDoor(*this, &L92_Intersect::intersect, "CloseDoor", key,
                                                  [this] { return closeDoor.get(); }, [this] { keyTurned(); })};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "Hide", false, true,
                                             kh::SearchSpots::Reveal::EnableImageAndCollider}};
};

KH_REGISTER_BEHAVIOUR(Level92) {
  c.field("closeDoor", &Level92::closeDoor);
  c.field("openDoor", &Level92::openDoor);
  c.field("key", &Level92::key);
  c.handler("HidePlace", &Level92::HidePlace);
}
