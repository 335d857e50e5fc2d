// Registers L100_Intersect so level 100's template can attach it.
#include "levels/zones/l100_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L100_Intersect) {}
