// Registers L33_Intersect so level 33's template can attach it.
#include "levels/zones/l33_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L33_Intersect) {}
