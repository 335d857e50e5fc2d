// L22_Intersect: the overlap zone of level 22; logs each entering name; raises Complete when "SwitchBoard" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L22_Intersect : public kh::NotifyZone<L22_Intersect, "SwitchBoard", true> {};
