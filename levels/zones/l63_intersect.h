// L63_Intersect: the overlap zone of level 63; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L63_Intersect : public kh::RecordOnStayZone<L63_Intersect> {};
