// Registers L62_Intersect so level 62's template can attach it.
#include "levels/zones/l62_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L62_Intersect) {}
