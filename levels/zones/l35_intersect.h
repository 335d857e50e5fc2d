// L35_Intersect: the overlap zone of level 35; raises Complete when "Puzzle" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L35_Intersect : public kh::NotifyZone<L35_Intersect, "Puzzle"> {};
