// L81_Intersect: the overlap zone of level 81; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L81_Intersect : public kh::RecordOnStayZone<L81_Intersect> {};
