// Registers L92_Intersect so level 92's template can attach it.
#include "levels/zones/l92_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L92_Intersect) {}
