// Level 62, the harbour warehouse: the gate is chained. The map on the wall marks one of
// the barrels with a cross; the saw lies under it. Carried onto the chain, the saw cuts it
// and the halves hang loose.
#include "levels/saw_rooms/saw_room.h"
#include "levels/zones/l62_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level62 : public saw_room::SawRoom<Level62, L62_Intersect, saw_room::ChainAfterCut::Broken> {};

KH_REGISTER_BEHAVIOUR(Level62) { Level62::registerBase(c); }
