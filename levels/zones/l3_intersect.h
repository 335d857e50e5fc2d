// L3_Intersect: the overlap zone of level 3; raises Complete when "Board" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L3_Intersect : public kh::NotifyZone<L3_Intersect, "Board"> {};
