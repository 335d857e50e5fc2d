// Registers L66_Intersect so level 66's template can attach it.
#include "levels/zones/l66_intersect.h"

#include "platform/content/behaviour_registry.h"

KH_REGISTER_BEHAVIOUR(L66_Intersect) {}
