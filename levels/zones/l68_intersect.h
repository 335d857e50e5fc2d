// L68_Intersect: the overlap zone of level 68; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L68_Intersect : public kh::RecordOnStayZone<L68_Intersect> {};
