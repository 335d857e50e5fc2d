// L18_Intersect: the overlap zone of level 18; raises Complete when "Key" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L18_Intersect : public kh::NotifyZone<L18_Intersect, "Key"> {};
