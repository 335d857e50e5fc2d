// Level 58, the bedroom: the key is tucked under the pillows on the bed. Lifting either
// pillow shows it (every cover reveals the key). The key turns the moment it touches the
// keyhole plate of the door, the only thing in the room its zone can touch.
#include "levels/hidden_key/hidden_key.h"
#include "levels/zones/l58_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level58 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef Key;

  void OnClick_Hide(kh::SceneObject* gm) { hidden_key::kEveryCoverReveals.tap(*this, gm, Key.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L58_Intersect::Complete, L58_Intersect::Complete.subscribe([this] { LevelComplete(); })};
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
  kh::PointerDrag drag{*this, hidden_key::keyTurnsOnTouch(*this, &L58_Intersect::intersect, [this](kh::SceneObject& key) {
                         key.setActive(false);
                         startRoutine(OpenDoor());
                       })};
};

KH_REGISTER_BEHAVIOUR(Level58) {
  c.field("closeDoor", &Level58::closeDoor);
  c.field("openDoor", &Level58::openDoor);
  c.field("Key", &Level58::Key);
  c.handler("OnClick_Hide", &Level58::OnClick_Hide);
}
