// L49_Intersect: the overlap zone of level 49; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L49_Intersect : public kh::RecordOnStayZone<L49_Intersect> {};
