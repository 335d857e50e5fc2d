// Registers L13_Intersect so level 13's template can attach it.
#include "levels/zones/l13_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L13_Intersect) {}
