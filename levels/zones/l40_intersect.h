// L40_Intersect: the overlap zone of level 40; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L40_Intersect : public kh::RecordOnStayZone<L40_Intersect> {};
