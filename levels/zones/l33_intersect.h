// L33_Intersect: the overlap zone of level 33; records on enter and stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L33_Intersect : public kh::RecordOnEnterAndStayZone<L33_Intersect> {};
