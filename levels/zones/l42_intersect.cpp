// Registers L42_Intersect so level 42's template can attach it.
#include "levels/zones/l42_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L42_Intersect) {}
