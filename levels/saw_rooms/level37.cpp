// Level 37, the tool shed: the door is chained shut. The pegboard shows where each tool
// hangs and the tag of the crate it is kept in; the saw's outline is empty, and its tag
// names the crate that hides it. Carried onto the chain, the saw cuts it away.
#include "levels/saw_rooms/saw_room.h"
#include "levels/zones/l37_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level37 : public saw_room::SawRoom<Level37, L37_Intersect, saw_room::ChainAfterCut::Hidden> {};

KH_REGISTER_BEHAVIOUR(Level37) { Level37::registerBase(c); }
