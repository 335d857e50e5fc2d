// Registers L15_Intersect so level 15's template can attach it.
#include "levels/zones/l15_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L15_Intersect) {}
