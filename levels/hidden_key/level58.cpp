// Level 58, the bedroom: the key is tucked under the pillows on the bed. Lifting either
// pillow shows it (every cover reveals the key). The key turns the moment it touches the
// keyhole plate of the door, the only thing in the room its zone can touch.
#include "levels/hidden_key/hidden_key.h"
#include "levels/zones/l58_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level58 : public hidden_key::AnyCoverRoom<Level58, L58_Intersect> {};

KH_REGISTER_BEHAVIOUR(Level58) { Level58::registerBase(c); }
