// Registers L63_Intersect so level 63's template can attach it.
#include "levels/zones/l63_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L63_Intersect) {}
