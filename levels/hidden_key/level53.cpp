// Level 53, the front porch: the spare key is under the doormat, where the boots stand.
// Moving the mat or the boots shows it (every cover reveals the key). The key turns the
// moment it touches the lock plate, the only thing in the room its zone can touch.
#include "levels/hidden_key/hidden_key.h"
#include "levels/zones/l53_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"

class Level53 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef Key;

  void OnClick_Hide(kh::SceneObject* gm) { hidden_key::kEveryCoverReveals.tap(*this, gm, Key.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onStart() override {
    completeSub = {L53_Intersect::Complete, L53_Intersect::Complete.subscribe([this] { LevelComplete(); })};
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
  kh::PointerDrag drag{*this, hidden_key::keyTurnsOnTouch(*this, &L53_Intersect::intersect, [this](kh::SceneObject& key) {
                         key.setActive(false);
                         startRoutine(OpenDoor());
                       })};
};

KH_REGISTER_BEHAVIOUR(Level53) {
  c.field("closeDoor", &Level53::closeDoor);
  c.field("openDoor", &Level53::openDoor);
  c.field("Key", &Level53::Key);
  c.handler("OnClick_Hide", &Level53::OnClick_Hide);
}
