// L69_Intersect: the overlap zone of level 69; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L69_Intersect : public kh::RecordOnStayZone<L69_Intersect> {};
