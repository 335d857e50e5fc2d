// Level 91: a typed-answer room; three lamps, one stroke on each shade, give the code, "111". A right answer lights the
// field's display and opens the door.
#include "levels/typed_answer/answer_check.h"
#include "platform/content/behaviour_registry.h"

class Level91 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::InputRef inputObj;
  kh::SpriteRef displyOn = nullptr;

  void OnEditEnd_Value(kh::InputField* userInput) {
    kh::AnswerCheck check{"111", true, displyOn};
    check.check(*this, userInput, [this] { startRoutine(OpenDoor()); });
  }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.5);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }
};

KH_REGISTER_BEHAVIOUR(Level91) {
  c.field("closeDoor", &Level91::closeDoor);
  c.field("openDoor", &Level91::openDoor);
  c.field("inputObj", &Level91::inputObj);
  c.field("displyOn", &Level91::displyOn);
  c.handler("OnEditEnd_Value", &Level91::OnEditEnd_Value);
}
