// Level 13, the putting shed: the mini-golf green on the workbench opens as a close-up;
// tilting the phone rolls the golf ball (named "Board", the name the hole's zone waits for)
// round the hedges into the flagged hole and the door opens. The close-up has no way out
// but the hole, and the ball stays where it stopped.
#include "levels/tilt_ball/tilt_ball.h"
#include "levels/zones/l13_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level13 : public tilt_ball::CloseUpRoom<Level13, L13_Intersect> {};

KH_REGISTER_BEHAVIOUR(Level13) { Level13::registerBase(c); }
