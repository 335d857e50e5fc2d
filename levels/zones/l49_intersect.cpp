// Registers L49_Intersect so level 49's template can attach it.
#include "levels/zones/l49_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L49_Intersect) {}
