// Level 91: a typed-answer room; three lamps, one stroke on each shade, give the code, "111". A right answer lights the
// field's display and opens the door.
#include "levels/typed_answer/answer_room.h"
#include "platform/content/behaviour_registry.h"

class Level91 : public typed_answer::LitAnswerRoom {
 public:
  Level91() : LitAnswerRoom("111") {}
};

KH_REGISTER_BEHAVIOUR(Level91) { Level91::registerBase(c); }
