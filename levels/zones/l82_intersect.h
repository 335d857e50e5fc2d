// L82_Intersect: the overlap zone of level 82; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L82_Intersect : public kh::RecordOnStayZone<L82_Intersect> {};
