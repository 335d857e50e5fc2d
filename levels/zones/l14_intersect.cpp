// Registers L14_Intersect so level 14's template can attach it.
#include "levels/zones/l14_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L14_Intersect) {}
