// L43_Intersect: the overlap zone of level 43; logs each staying name, records only "Lock" or "CloseDoor", clears on exit.
#pragma once
#include "mechanics/overlap_zone.h"

class L43_Intersect : public kh::FilteredRecordZone<L43_Intersect, "Lock", "CloseDoor"> {};
