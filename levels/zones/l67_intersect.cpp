// Registers L67_Intersect so level 67's template can attach it.
#include "levels/zones/l67_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L67_Intersect) {}
