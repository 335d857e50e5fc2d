// L78_Intersect: the overlap zone of level 78; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L78_Intersect : public kh::RecordOnStayZone<L78_Intersect> {};
