// Registers L22_Intersect so level 22's template can attach it.
#include "levels/zones/l22_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L22_Intersect) {}
