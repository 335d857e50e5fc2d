// L67_Intersect: the overlap zone of level 67; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L67_Intersect : public kh::RecordOnStayZone<L67_Intersect> {};
