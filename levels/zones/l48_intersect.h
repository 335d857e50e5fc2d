// L48_Intersect: the overlap zone of level 48; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L48_Intersect : public kh::RecordOnStayZone<L48_Intersect> {};
