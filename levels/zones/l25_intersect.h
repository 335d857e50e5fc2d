// L25_Intersect: the overlap zone of level 25; raises Complete with its own object when "Key" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L25_Intersect : public kh::NotifyWithObjectZone<L25_Intersect, "Key"> {};
