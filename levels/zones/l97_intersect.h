// L97_Intersect: the overlap zone of level 97; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L97_Intersect : public kh::RecordOnStayZone<L97_Intersect> {};
