// Registers L50_Intersect so level 50's template can attach it.
#include "levels/zones/l50_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L50_Intersect) {}
