// Level 63, the garden: the key lies under the stones by the path. Turning over either
// stone shows it (every cover reveals the key). The key turns the moment it touches the
// padlock on the gate, the only thing in the room its zone can touch.
#include "levels/hidden_key/hidden_key.h"
#include "levels/zones/l63_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level63 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef Key;

  void OnClick_Hide(kh::SceneObject* gm) { hidden_key::kEveryCoverReveals.tap(*this, gm, Key.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L63_Intersect::Complete, L63_Intersect::Complete.subscribe([this] { LevelComplete(); })};
  }
  void onDestroy() override { completeSub.reset(); }
  void onFrame() override { drag.frame(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::Subscription<kh::GameEvent> completeSub;
  kh::PointerDrag drag{*this, hidden_key::keyTurnsOnTouch(*this, &L63_Intersect::intersect, [this](kh::SceneObject& key) {
                         key.setActive(false);
                         startRoutine(OpenDoor());
                       })};
};

KH_REGISTER_BEHAVIOUR(Level63) {
  c.field("closeDoor", &Level63::closeDoor);
  c.field("openDoor", &Level63::openDoor);
  c.field("Key", &Level63::Key);
  c.handler("OnClick_Hide", &Level63::OnClick_Hide);
}
