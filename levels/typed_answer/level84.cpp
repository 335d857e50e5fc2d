// Level 84: a typed-answer room; the chalkboard sum gives the code, "45". A right answer lights the
// field's display and opens the door.
#include "levels/room.h"
#include "levels/typed_answer/answer_check.h"
#include "platform/content/behaviour_registry.h"

class Level84 : public room::Room {
 public:
  kh::InputRef inputObj;
  kh::SpriteRef displyOn = nullptr;

  void OnEditEnd_Value(kh::InputField* userInput) {
    kh::AnswerCheck check{"45", true, displyOn};
    check.check(*this, userInput, [this] { startRoutine(OpenDoor(0.5)); });
  }
};

KH_REGISTER_BEHAVIOUR(Level84) {
  Level84::registerBase(c);
  c.field("inputObj", &Level84::inputObj);
  c.field("displyOn", &Level84::displyOn);
  c.handler("OnEditEnd_Value", &Level84::OnEditEnd_Value);
}
