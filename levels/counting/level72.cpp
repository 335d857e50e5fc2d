// Level 72: a market stall in the dark; lighting the torch shows the lock and the price tag
// code, "23665". The other way: fill in the five missing numbers of the sums on the
// slate, one field for each of +, x, -, / and =; five right answers open the door.
#include <string>

#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level72 : public keypad_room::TorchKeypadRoom {
 public:
  Level72() : TorchKeypadRoom(72) {}

  kh::InputRef plus;
  kh::InputRef multiplication;
  kh::InputRef minus;
  kh::InputRef devide;
  kh::InputRef equal;
  int counter = 0;  // fields accepted

  // input names the field by its operator; a field holding its expected number is locked
  // (disabled, text kept) and counted. The count is tested on every call.
  void OnClick_Edit(const std::string& input) {
    struct Slot {
      const char* symbol;
      kh::InputRef* field;
      const char* expected;
    };
    const Slot slots[] = {{"+", &plus, "9"}, {"*", &multiplication, "8"}, {"-", &minus, "8"},
                          {"/", &devide, "7"}, {"=", &equal, "8"}};
    for (const Slot& s : slots) {
      if (input != s.symbol) continue;
      kh::InputField* f = s.field->get();
      if (f && f->text() == s.expected) {
        f->setInteractable(false);
        ++counter;
      }
      break;
    }
    if (counter == kFields) startRoutine(openDoorAfterDelay());
  }

 private:
  static constexpr int kFields = 5;
};

KH_REGISTER_BEHAVIOUR(Level72) {
  Level72::registerBase(c);
  c.field("plus", &Level72::plus);
  c.field("multiplication", &Level72::multiplication);
  c.field("minus", &Level72::minus);
  c.field("devide", &Level72::devide);
  c.field("equal", &Level72::equal);
  c.field("counter", &Level72::counter);
  c.handler("OnClick_Edit", &Level72::OnClick_Edit);
}
