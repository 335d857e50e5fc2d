// L47_Intersect: the overlap zone of level 47; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L47_Intersect : public kh::RecordOnStayZone<L47_Intersect> {};
