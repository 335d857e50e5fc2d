// Registers L89_Intersect so level 89's template can attach it.
#include "levels/zones/l89_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L89_Intersect) {}
