/*
 * Judges a typed text at once by colour and leaves what follows, door or clearing, to a delayed
 * callback on the level.
 */
#include "levels/typed_answer/answer_check.h"

#include "platform/audio/audio_service.h"
#include "platform/core/debug_log.h"

namespace kh {

void AnswerCheck::prepare(InputField* field) const {
  // Digits only: "58" gives true, "5a" or an empty answer false.
  const bool number = !answer.empty() && answer.find_first_not_of("0123456789") == std::string::npos;
  if (field) field->setDigits(number);
}

void AnswerCheck::check(SceneBehaviour& level, InputField* field, std::function<void()> openDoor) const {
  if (!field) return;
  if (logTyped) debugLog(field->text());
  ObjRef fieldRef = field->object().ref();
  if (field->text() == answer) {
    field->setTextColor(kRight);
    if (rightSprite && field->object().image()) field->object().image()->setSprite(rightSprite);
    level.after(kDelay, std::move(openDoor));
    return;
  }
  field->setTextColor(kWrong);
  playSound(sound::kWrong);
  // Captures the reference, not this: LitAnswerRoom's check is a local, gone before the delay
  // ends. The field is looked up again in case it has gone too.
  level.after(kDelay, [fieldRef] {
    SceneObject* o = fieldRef.get();
    if (!o || !o->inputField()) return;
    o->inputField()->setText("");
    o->inputField()->setTextColor(kCleared);
  });
}

}  // namespace kh
