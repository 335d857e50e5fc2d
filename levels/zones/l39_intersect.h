// L39_Intersect: the overlap zone of level 39; raises Complete when "Board" enters, records on stay, clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L39_Intersect : public kh::RecordAndNotifyZone<L39_Intersect, "Board"> {};
