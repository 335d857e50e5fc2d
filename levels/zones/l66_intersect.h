// L66_Intersect: the overlap zone of level 66; raises Complete when "Board" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L66_Intersect : public kh::NotifyZone<L66_Intersect, "Board"> {};
