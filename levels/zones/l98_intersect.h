// L98_Intersect: the overlap zone of level 98; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L98_Intersect : public kh::RecordOnStayZone<L98_Intersect> {};
