// L19_Intersect: the overlap zone of level 19; raises Complete when "Key" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L19_Intersect : public kh::NotifyZone<L19_Intersect, "Key"> {};
