// Registers L98_Intersect so level 98's template can attach it.
#include "levels/zones/l98_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L98_Intersect) {}
