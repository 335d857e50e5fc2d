// L14_Intersect: the overlap zone of level 14; raises Complete when "Hammer" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L14_Intersect : public kh::NotifyZone<L14_Intersect, "Hammer"> {};
