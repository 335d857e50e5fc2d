// L15_Intersect: the overlap zone of level 15; raises Complete when "Key" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L15_Intersect : public kh::NotifyZone<L15_Intersect, "Key"> {};
