// Registers L23_Intersect so level 23's template can attach it.
#include "levels/zones/l23_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L23_Intersect) {}
