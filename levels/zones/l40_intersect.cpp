// Registers L40_Intersect so level 40's template can attach it.
#include "levels/zones/l40_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L40_Intersect) {}
