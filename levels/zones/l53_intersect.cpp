// Registers L53_Intersect so level 53's template can attach it.
#include "levels/zones/l53_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L53_Intersect) {}
