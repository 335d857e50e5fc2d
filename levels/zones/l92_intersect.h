// L92_Intersect: the overlap zone of level 92; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L92_Intersect : public kh::RecordOnStayZone<L92_Intersect> {};
