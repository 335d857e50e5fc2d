// Registers L43_Intersect so level 43's template can attach it.
#include "levels/zones/l43_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L43_Intersect) {}
