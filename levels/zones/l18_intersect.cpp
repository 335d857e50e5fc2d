// Registers L18_Intersect so level 18's template can attach it.
#include "levels/zones/l18_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L18_Intersect) {}
