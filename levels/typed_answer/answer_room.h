// The typed-answer rooms that differ only by their answer (levels 84 and 91): the player
// types into `inputObj`; a right answer shows `displyOn` on the field and, after the
// check's second, the door opens in 0.5 s.
#pragma once
#include <string>
#include <utility>

#include "levels/room.h"
#include "levels/typed_answer/answer_check.h"
#include "platform/content/behaviour_registry.h"

namespace typed_answer {

class LitAnswerRoom : public room::Room {
 public:
  kh::InputRef inputObj;
  kh::SpriteRef displyOn = nullptr;

  void onStart() override { kh::AnswerCheck{answer_}.prepare(inputObj.get()); }

  void OnEditEnd_Value(kh::InputField* userInput) {
    kh::AnswerCheck check{answer_, true, displyOn};
    check.check(*this, userInput, [this] { startRoutine(OpenDoor(kDoorDelay)); });
  }

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    room::Room::registerBase(c);
    c.field("inputObj", &T::inputObj);
    c.field("displyOn", &T::displyOn);
    c.handler("OnEditEnd_Value", &T::OnEditEnd_Value);
  }

 protected:
  explicit LitAnswerRoom(std::string answer) : answer_(std::move(answer)) {}

 private:
  static constexpr double kDoorDelay = 0.5;
  std::string answer_;
};

}  // namespace typed_answer
