// Registers L97_Intersect so level 97's template can attach it.
#include "levels/zones/l97_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L97_Intersect) {}
