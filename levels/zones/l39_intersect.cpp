// Registers L39_Intersect so level 39's template can attach it.
#include "levels/zones/l39_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L39_Intersect) {}
