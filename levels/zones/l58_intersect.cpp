// Registers L58_Intersect so level 58's template can attach it.
#include "levels/zones/l58_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L58_Intersect) {}
