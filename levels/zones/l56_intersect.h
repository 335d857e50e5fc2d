// L56_Intersect: the overlap zone of level 56; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L56_Intersect : public kh::RecordOnStayZone<L56_Intersect> {};
