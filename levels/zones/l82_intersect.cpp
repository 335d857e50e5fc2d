// Registers L82_Intersect so level 82's template can attach it.
#include "levels/zones/l82_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L82_Intersect) {}
