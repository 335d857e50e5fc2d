// Level 63, the garden: the key lies under the stones by the path. Turning over either
// stone shows it (every cover reveals the key). The key turns the moment it touches the
// padlock on the gate, the only thing in the room its zone can touch.
#include "levels/hidden_key/hidden_key.h"
#include "levels/zones/l63_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level63 : public hidden_key::AnyCoverRoom<Level63, L63_Intersect> {};

KH_REGISTER_BEHAVIOUR(Level63) { Level63::registerBase(c); }
