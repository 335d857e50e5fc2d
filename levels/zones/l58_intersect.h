// L58_Intersect: the overlap zone of level 58; records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L58_Intersect : public kh::RecordOnStayZone<L58_Intersect> {};
