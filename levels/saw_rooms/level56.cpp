// Level 56, the mountain hut in the snow: a chain holds the door. Footprints lead from the
// door to the snow heap where the saw was buried; carried onto the chain, the saw cuts it
// and the two halves drop from the door.
#include "levels/saw_rooms/saw_room.h"
#include "levels/zones/l56_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level56 : public saw_room::SawRoom<Level56, L56_Intersect, saw_room::ChainAfterCut::Broken> {};

KH_REGISTER_BEHAVIOUR(Level56) { Level56::registerBase(c); }
