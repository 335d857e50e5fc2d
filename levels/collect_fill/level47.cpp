// Level 47, the potter's studio: the clay door has four palm-shaped hollows, and four clay
// hands dry on the shelf. A hand carried onto a free hollow sinks into it at once; when
// every hollow holds a hand, the door opens.
#include "levels/collect_fill/collect_fill.h"
#include "levels/room.h"
#include "levels/zones/l47_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"

class Level47 : public room::ZoneRoom<Level47, L47_Intersect> {
 public:

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onFrame() override {
    if (kh::SceneObject* touched = L47_Intersect::intersect.get())
      kh::debugLog(touched->parent() ? touched->parent()->name() : "");
    drag.frame();
  }

 private:
  // A hollow of the door takes a hand; a filled hollow (collider off) takes no more, even
  // while the record still names it after the hand that filled it was hidden.
  static bool isFreeHollow(const kh::SceneObject&, const kh::SceneObject& place) {
    return place.parent() && place.parent()->name() == "CloseDoor" && collect_fill::colliderOn(&place);
  }

  void filled(kh::SceneObject& hand, kh::SceneObject& hollow) {
    collect_fill::setImageOn(&hollow, true);
    collect_fill::setColliderOn(&hollow, false);
    collect_fill::setColliderOn(&hand, false);
    hand.setActive(false);
    if (collect_fill::noneOpen(closeDoor.get())) startRoutine(OpenDoor());
  }

  kh::PointerDrag drag{*this, collect_fill::fillWhileCarrying(
                                  kh::PointerDrag::named("Hand"), &L47_Intersect::intersect, isFreeHollow,
                                  [this](kh::SceneObject& h, kh::SceneObject& p) { filled(h, p); })};
};

KH_REGISTER_BEHAVIOUR(Level47) {
  Level47::registerBase(c);
}
