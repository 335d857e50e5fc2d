// The answer check of the typed-answer rooms: the typed text is compared exactly with
// the room's answer when the player finishes editing. Right: the text turns green (and
// the field may light up), and a second later the door routine starts. Wrong: the text
// turns red, and a second later the field is emptied and its text turns white again.
// Every end of edit runs its own check, also while an earlier one is still waiting.
#pragma once
#include <functional>
#include <string>

#include "platform/content/sprite.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/widget_ref.h"

namespace kh {

struct AnswerCheck {
  static constexpr double kDelay = 1.0;
  static constexpr Color kRight{0, 1, 0, 1};
  static constexpr Color kWrong{1, 0, 0, 1};
  static constexpr Color kCleared{1, 1, 1, 1};

  std::string answer;
  bool logTyped = false;             // write the typed text to the debug log
  SpriteRef rightSprite = nullptr;   // the field's own image on a right answer (none: unchanged)

  // Tells the field what kind of answer it takes (a number: the phone's number keys).
  void prepare(InputField* field) const;
  // Checks the field's text; `openDoor` starts the room's door routine.
  void check(SceneBehaviour& level, InputField* field, std::function<void()> openDoor) const;
};

}  // namespace kh
