// Level 38: a castle gatehouse; the chain hanging from the pulley raises the portcullis.
// One pull opens the gate.
#include "levels/tap_animate/chain_pull.h"
#include "platform/content/behaviour_registry.h"

class Level38 : public tap_animate::ChainRoom {
 public:
  Level38() : ChainRoom({5, -80, 0}) {}
};

KH_REGISTER_BEHAVIOUR(Level38) { Level38::registerBase(c); }
