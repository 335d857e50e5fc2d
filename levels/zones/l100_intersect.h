// L100_Intersect: the overlap zone of level 100; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L100_Intersect : public kh::RecordOnStayZone<L100_Intersect> {};
