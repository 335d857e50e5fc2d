// Registers L78_Intersect so level 78's template can attach it.
#include "levels/zones/l78_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L78_Intersect) {}
