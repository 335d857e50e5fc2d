// Level 91: a typed-answer room; three lamps, one stroke on each shade, give the code, "111". A right answer lights the
// field's display and opens the door.
#include "levels/room.h"
#include "levels/typed_answer/answer_check.h"
#include "platform/content/behaviour_registry.h"

class Level91 : public room::Room {
 public:
  kh::InputRef inputObj;
  kh::SpriteRef displyOn = nullptr;

  void OnEditEnd_Value(kh::InputField* userInput) {
    kh::AnswerCheck check{"111", true, displyOn};
    check.check(*this, userInput, [this] { startRoutine(OpenDoor(0.5)); });
  }
};

KH_REGISTER_BEHAVIOUR(Level91) {
  Level91::registerBase(c);
  c.field("inputObj", &Level91::inputObj);
  c.field("displyOn", &Level91::displyOn);
  c.handler("OnEditEnd_Value", &Level91::OnEditEnd_Value);
}
