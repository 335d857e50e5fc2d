// L42_Intersect: the overlap zone of level 42; records on enter and stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L42_Intersect : public kh::RecordOnEnterAndStayZone<L42_Intersect> {};
