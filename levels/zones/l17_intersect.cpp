// Registers L17_Intersect so level 17's template can attach it.
#include "levels/zones/l17_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L17_Intersect) {}
