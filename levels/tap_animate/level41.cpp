// Level 41: a ship's cabin; the chain under the brass bell rings the bell and the hatch door
// swings open. One pull opens it.
#include "levels/tap_animate/chain_pull.h"
#include "platform/content/behaviour_registry.h"

class Level41 : public tap_animate::ChainRoom {
 public:
  Level41() : ChainRoom({-80.9f, -122.6f, 0}) {}
};

KH_REGISTER_BEHAVIOUR(Level41) { Level41::registerBase(c); }
