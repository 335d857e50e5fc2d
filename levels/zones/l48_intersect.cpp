// Registers L48_Intersect so level 48's template can attach it.
#include "levels/zones/l48_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L48_Intersect) {}
