// Level 53, the front porch: the spare key is under the doormat, where the boots stand.
// Moving the mat or the boots shows it (every cover reveals the key). The key turns the
// moment it touches the lock plate, the only thing in the room its zone can touch.
#include "levels/hidden_key/hidden_key.h"
#include "levels/zones/l53_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level53 : public hidden_key::AnyCoverRoom<Level53, L53_Intersect> {};

KH_REGISTER_BEHAVIOUR(Level53) { Level53::registerBase(c); }
