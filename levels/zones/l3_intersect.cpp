// Registers L3_Intersect so level 3's template can attach it.
#include "levels/zones/l3_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L3_Intersect) {}
