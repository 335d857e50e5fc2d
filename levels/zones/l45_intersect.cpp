// Registers L45_Intersect so level 45's template can attach it.
#include "levels/zones/l45_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L45_Intersect) {}
