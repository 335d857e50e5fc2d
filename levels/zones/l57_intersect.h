// L57_Intersect: the overlap zone of level 57; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L57_Intersect : public kh::RecordOnStayZone<L57_Intersect> {};
