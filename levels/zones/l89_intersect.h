// L89_Intersect: the overlap zone of level 89; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L89_Intersect : public kh::RecordOnStayZone<L89_Intersect> {};
