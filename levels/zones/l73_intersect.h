// L73_Intersect: the overlap zone of level 73; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L73_Intersect : public kh::RecordOnStayZone<L73_Intersect> {};
