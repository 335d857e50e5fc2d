// Level 85: a classroom in the dark; plugging in the lamp holder lights it and shows the lock,
// and the sum on the blackboard gives the code, "19". The other way: push all four numbered
// sliders (even ones up, odd ones down); the fourth opens the door.
#include <charconv>
#include <string>

#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"

class Level85 : public keypad_room::HolderKeypadRoom {
 public:
  Level85() : HolderKeypadRoom(85) {}

  int counter = 0;  // sliders pushed so far

  void OnClick_Move(kh::SceneObject* t) {
    if (!t) return;
    kh::Vec3 to = t->localPosition();
    to.y += isOdd(t->name()) ? -20.0f : 20.0f;
    play(kh::Tween::moveLocal(*t, to, 0.3));
    if (t->button()) t->button()->setEnabled(false);
    if (++counter == 4) startRoutine(openDoorAfterDelay());
  }

 private:
  // A slider's name is its number; a name that is not a number counts as even (slides up).
  static bool isOdd(const std::string& name) {
    int n = 0;
    std::from_chars(name.data(), name.data() + name.size(), n);
    return n % 2 != 0;
  }
};

KH_REGISTER_BEHAVIOUR(Level85) {
  Level85::registerBase(c);
  c.field("counter", &Level85::counter);
  c.handler("OnClick_Move", &Level85::OnClick_Move);
}
