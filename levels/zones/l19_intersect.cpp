// Registers L19_Intersect so level 19's template can attach it.
#include "levels/zones/l19_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L19_Intersect) {}
