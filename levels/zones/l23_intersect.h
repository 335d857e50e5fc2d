// L23_Intersect: the overlap zone of level 23; raises Complete with its own object when "michisBox" enters.
#pragma once
#include "mechanics/overlap_zone.h"

class L23_Intersect : public kh::NotifyWithObjectZone<L23_Intersect, "michisBox"> {};
