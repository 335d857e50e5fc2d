// Registers L56_Intersect so level 56's template can attach it.
#include "levels/zones/l56_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L56_Intersect) {}
