// Registers L80_Intersect so level 80's template can attach it.
#include "levels/zones/l80_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L80_Intersect) {}
