// Registers L47_Intersect so level 47's template can attach it.
#include "levels/zones/l47_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L47_Intersect) {}
