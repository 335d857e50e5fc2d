// L37_Intersect: the overlap zone of level 37; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L37_Intersect : public kh::RecordOnStayZone<L37_Intersect> {};
