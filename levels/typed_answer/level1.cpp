// Level 1, the first room: a short search hides the envelope with the code. Lifting a
// cover makes the envelope behind it pressable for the second the cover is away; the
// envelope shows the code for a second and unlocks the code field. The code is "58".
#include "levels/room.h"
#include "levels/typed_answer/answer_check.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"

class Level1 : public room::Room {
 public:
  kh::InputRef inputObj;
  kh::ObjRef hiddenObj;  // the envelope behind the covers; its button starts not interactable
  kh::ObjRef envolop;    // the opened envelope with the code

  void onStart() override { kAnswer.prepare(inputObj.get()); }

  void OnEditEnd_Value(kh::InputField* userInput) {
    kAnswer.check(*this, userInput, [this] { startRoutine(OpenDoor(0.5)); });
  }

  void HidePlace(kh::SceneObject* t) {
    if (!t) return;
    setHiddenPressable(true);
    kSpots.tap(*this, t, nullptr, [this] { setHiddenPressable(false); });
  }

  void ClickOnHideObj() {
    if (envolop) envolop->setActive(true);
    after(1.0, [this] {
      if (envolop) envolop->setActive(false);
      if (inputObj) inputObj->setInteractable(true);
    });
  }

 private:
  void setHiddenPressable(bool on) {
    if (hiddenObj && hiddenObj->button()) hiddenObj->button()->setInteractable(on);
  }

  static inline const kh::AnswerCheck kAnswer{"58"};
  // Every cover comes back after a second; none is special.
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, std::nullopt, false, true}};
};

KH_REGISTER_BEHAVIOUR(Level1) {
  Level1::registerBase(c);
  c.field("inputObj", &Level1::inputObj);
  c.field("hiddenObj", &Level1::hiddenObj);
  c.field("envolop", &Level1::envolop);
  c.handler("OnEditEnd_Value", &Level1::OnEditEnd_Value);
  c.handler("HidePlace", &Level1::HidePlace);
  c.handler("ClickOnHideObj", &Level1::ClickOnHideObj);
}
