// Registers L37_Intersect so level 37's template can attach it.
#include "levels/zones/l37_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L37_Intersect) {}
