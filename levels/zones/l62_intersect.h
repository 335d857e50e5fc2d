// L62_Intersect: the overlap zone of level 62; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L62_Intersect : public kh::RecordOnStayZone<L62_Intersect> {};
