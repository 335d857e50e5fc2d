// Registers L73_Intersect so level 73's template can attach it.
#include "levels/zones/l73_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L73_Intersect) {}
