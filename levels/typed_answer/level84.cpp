// Level 84: a typed-answer room; the chalkboard sum gives the code, "45". A right answer lights the
// field's display and opens the door.
#include "levels/typed_answer/answer_room.h"
#include "platform/content/behaviour_registry.h"

class Level84 : public typed_answer::LitAnswerRoom {
 public:
  Level84() : LitAnswerRoom("45") {}
};

KH_REGISTER_BEHAVIOUR(Level84) { Level84::registerBase(c); }
