// Level 38: a castle gatehouse; the chain hanging from the pulley raises the portcullis.
// One pull opens the gate.
#include "levels/tap_animate/chain_pull.h"
#include "platform/content/behaviour_registry.h"

class Level38 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef chain;

  void OnClick_ChainPush() {
    tap_animate::pullChain(*this, chain.get(), {5, -80, 0}, [this] { startRoutine(OpenDoor()); });
  }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }
};

KH_REGISTER_BEHAVIOUR(Level38) {
  c.field("closeDoor", &Level38::closeDoor);
  c.field("openDoor", &Level38::openDoor);
  c.field("chain", &Level38::chain);
  c.handler("OnClick_ChainPush", &Level38::OnClick_ChainPush);
}
