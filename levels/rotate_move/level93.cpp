// Level 93: a ship's cabin; a map hides the lock and the Roman numerals on the brass plate give
// the code, "5252". The other way: turn the four compass needles; the fourth opens the door.
// Only "Item_1" to "Item_4" turn and count; any other piece just loses its button.
#include <optional>
#include <string>
#include "levels/keypad/keypad_room.h"

#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/scene/tween.h"

class Level93 : public keypad_room::CoverKeypadRoom {
 public:
  Level93() : CoverKeypadRoom(93) {}

  int counter = 0;  // needles turned so far

  void OnClick_Rotate(kh::SceneObject* t) {
    if (!t) return;
    kh::debugLog(t->name());
    if (t->button()) t->button()->setEnabled(false);
    if (auto angle = targetAngle(t->name())) {
      ++counter;
      play(kh::Tween::rotate(*t, {0, 0, *angle}, 0.3));
    }
    if (counter == 4) startRoutine(openDoorAfterDelay());
  }

 private:
  // The fourth needle stops a little past the quarter, as the room was first drawn.
  static std::optional<float> targetAngle(const std::string& name) {
    if (name == "Item_1") return 90.0f;
    if (name == "Item_2" || name == "Item_3") return -90.0f;
    if (name == "Item_4") return 99.95f;
    return std::nullopt;
  }
};

KH_REGISTER_BEHAVIOUR(Level93) {
  Level93::registerBase(c);
  c.field("counter", &Level93::counter);
  c.handler("OnClick_Rotate", &Level93::OnClick_Rotate);
}
