// L79_Intersect: the overlap zone of level 79; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L79_Intersect : public kh::RecordOnStayZone<L79_Intersect> {};
