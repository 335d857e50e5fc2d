// Level 6: the clockmaker's attic. The round dial on the wall opens a close-up of three
// twisted rings; each press of its button turns the first ring that is not upright back by
// 30 degrees, writing the angle before and after to the debug log. Once every golden mark
// points up at the notch, one more press finds nothing to turn and opens the door: the
// button glows from the moment every ring stands upright, to say it wants that press, and
// the dial on the wall shows its marks upright once the door is open.
#include <string>
#include "levels/room.h"

#include "levels/rotation/turn_angle.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/routine.h"
#include "platform/scene/widgets.h"

class Level6 : public room::Room {
 public:
  kh::ObjRef roundGroup;
  kh::ObjRef roundLogic;
  kh::ObjRef rotateBtn;
  kh::ObjRef readyGlow;
  kh::ImageRef dial;

  void OpenLogicArea(kh::Button*) {
    if (roundLogic) roundLogic->setActive(true);
  }
  void OnClick_Close() {
    if (roundLogic) roundLogic->setActive(false);
  }

  void OnClick_Rotate(kh::Button* btn) {
    if (kh::SceneObject* ring = firstTwistedRing()) {
      kh::debugLog(std::to_string(kh::turns::zDegrees(*ring)));
      kh::turns::turnBy(*ring, -kStep);
      kh::debugLog(std::to_string(kh::turns::zDegrees(*ring)));
      if (readyGlow) readyGlow->setActive(firstTwistedRing() == nullptr);
      return;
    }
    if (btn) btn->setInteractable(false);
    if (readyGlow) readyGlow->setActive(false);
    if (kh::Image* d = dial.get()) d->setSprite(kh::ContentLibrary::global().sprite(kSolvedDial));
    if (roundLogic) roundLogic->setActive(false);
    startRoutine(OpenDoor());
  }

  kh::Routine OpenDoor() {
    if (rotateBtn && rotateBtn->button()) rotateBtn->button()->setEnabled(false);
    co_await kh::wait(0.1);
    swapDoors();
  }

 private:
  static constexpr int kStep = 30;
  static constexpr const char* kSolvedDial = "Levels/Level6/DialSolved";
  // A ring within a degree of upright counts as upright.
  kh::SceneObject* firstTwistedRing() const {
    if (!roundGroup) return nullptr;
    for (auto& ring : roundGroup->children())
      if (kh::turns::zDegrees(*ring) > 1) return ring.get();
    return nullptr;
  }
};

KH_REGISTER_BEHAVIOUR(Level6) {
  Level6::registerBase(c);
  c.field("roundGroup", &Level6::roundGroup);
  c.field("roundLogic", &Level6::roundLogic);
  c.field("rotateBtn", &Level6::rotateBtn);
  c.field("readyGlow", &Level6::readyGlow);
  c.field("dial", &Level6::dial);
  c.handler("OpenLogicArea", &Level6::OpenLogicArea);
  c.handler("OnClick_Close", &Level6::OnClick_Close);
  c.handler("OnClick_Rotate", &Level6::OnClick_Rotate);
}
