// L80_Intersect: the overlap zone of level 80; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L80_Intersect : public kh::RecordOnStayZone<L80_Intersect> {};
