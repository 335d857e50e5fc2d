// L36_Intersect: the overlap zone of level 36; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L36_Intersect : public kh::RecordOnStayZone<L36_Intersect> {};
