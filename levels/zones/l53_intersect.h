// L53_Intersect: the overlap zone of level 53; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L53_Intersect : public kh::RecordOnStayZone<L53_Intersect> {};
