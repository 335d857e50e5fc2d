// L45_Intersect: the overlap zone of level 45; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L45_Intersect : public kh::RecordOnStayZone<L45_Intersect> {};
