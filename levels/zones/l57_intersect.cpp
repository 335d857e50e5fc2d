// Registers L57_Intersect so level 57's template can attach it.
#include "levels/zones/l57_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L57_Intersect) {}
