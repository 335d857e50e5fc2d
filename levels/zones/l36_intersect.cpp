// Registers L36_Intersect so level 36's template can attach it.
#include "levels/zones/l36_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L36_Intersect) {}
