// Registers L79_Intersect so level 79's template can attach it.
#include "levels/zones/l79_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L79_Intersect) {}
