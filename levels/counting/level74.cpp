// Level 74: an organ loft in the dark; lighting the torch shows the lock and the code on the
// hymn board, "23665". The other way: press all ten numbered pipes; each jumps ten units
// times its number, and the tenth opens the door.
#include <charconv>
#include <string>

#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level74 : public keypad_room::TorchKeypadRoom {
 public:
  Level74() : TorchKeypadRoom(74) {}

  int counter = 0;  // pieces tapped

  // A piece shifts once by 10 x the number its object is named with.
  void OnClick_Position(kh::SceneObject* t) {
    if (!t) return;
    ++counter;
    if (t->button()) t->button()->setEnabled(false);
    const int n = nameNumber(t->name());
    kh::Vec3 p = t->localPosition();
    t->setLocalPosition({p.x, p.y + static_cast<float>(10 * n), p.z});
    if (counter == kPieces) startRoutine(openDoorAfterDelay());
  }

 private:
  static constexpr int kPieces = 10;
  // The decimal integer a piece is named with; a name that is not one moves it by nothing.
  static int nameNumber(const std::string& name) {
    int n = 0;
    const char* first = name.data();
    const char* last = first + name.size();
    auto [end, ec] = std::from_chars(first, last, n);
    return ec == std::errc() && end == last ? n : 0;
  }
};

KH_REGISTER_BEHAVIOUR(Level74) {
  Level74::registerBase(c);
  c.field("counter", &Level74::counter);
  c.handler("OnClick_Position", &Level74::OnClick_Position);
}
