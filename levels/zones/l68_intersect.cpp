// Registers L68_Intersect so level 68's template can attach it.
#include "levels/zones/l68_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L68_Intersect) {}
