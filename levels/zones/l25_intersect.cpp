// Registers L25_Intersect so level 25's template can attach it.
#include "levels/zones/l25_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L25_Intersect) {}
