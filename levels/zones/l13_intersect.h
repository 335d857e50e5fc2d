// L13_Intersect: the overlap zone of level 13; raises Complete when "Board" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L13_Intersect : public kh::NotifyZone<L13_Intersect, "Board"> {};
