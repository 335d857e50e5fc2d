// Registers L35_Intersect so level 35's template can attach it.
#include "levels/zones/l35_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L35_Intersect) {}
