// L50_Intersect: the overlap zone of level 50; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L50_Intersect : public kh::RecordOnStayZone<L50_Intersect> {};
