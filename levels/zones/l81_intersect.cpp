// Registers L81_Intersect so level 81's template can attach it.
#include "levels/zones/l81_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L81_Intersect) {}
