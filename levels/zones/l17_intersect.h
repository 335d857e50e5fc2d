// L17_Intersect: the overlap zone of level 17; records on enter and stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L17_Intersect : public kh::RecordOnEnterAndStayZone<L17_Intersect> {};
