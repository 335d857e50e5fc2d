// Registers L69_Intersect so level 69's template can attach it.
#include "levels/zones/l69_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L69_Intersect) {}
