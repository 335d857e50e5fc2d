// Level 41: a ship's cabin; the chain under the brass bell rings the bell and the hatch door
// swings open. One pull opens it.
#include "levels/tap_animate/chain_pull.h"
#include "platform/content/behaviour_registry.h"

class Level41 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef chain;

  void OnClick_ChainPush() {
    tap_animate::pullChain(*this, chain.get(), {-80.9f, -122.6f, 0}, [this] { startRoutine(OpenDoor()); });
  }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }
};

KH_REGISTER_BEHAVIOUR(Level41) {
  c.field("closeDoor", &Level41::closeDoor);
  c.field("openDoor", &Level41::openDoor);
  c.field("chain", &Level41::chain);
  c.handler("OnClick_ChainPush", &Level41::OnClick_ChainPush);
}
