// Level 47, the potter's studio: the clay door has four palm-shaped hollows, and four clay
// hands dry on the shelf. A hand let go over a free hollow sinks into that hollow (the one
// under the finger, so a hand carried past the lower row to the upper one is not caught on
// the way); let go anywhere else, it slides back. When every hollow holds a hand, the door
// opens.
#include "levels/collect_fill/collect_fill.h"
#include "levels/room.h"
#include "mechanics/drop_place.h"
#include "platform/content/behaviour_registry.h"

class Level47 : public room::Room {
 public:
  void onFrame() override { drag.frame(); }

 private:
  bool dropped(kh::SceneObject& hand) {
    kh::SceneObject* hollow = kh::placeUnder({closeDoor.get()}, kh::dropPoint(hand), [](const kh::SceneObject& place) {
      return place.name() == "Hollow" && collect_fill::colliderOn(&place);
    });
    if (!hollow) return false;  // slides back to the shelf
    collect_fill::setImageOn(hollow, true);
    collect_fill::setColliderOn(hollow, false);
    collect_fill::setColliderOn(&hand, false);
    hand.setActive(false);
    if (collect_fill::noneOpen(closeDoor.get())) startRoutine(OpenDoor());
    return true;
  }

  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c;
    c.canPick = kh::PointerDrag::named("Hand");
    c.target = kh::PointerDrag::TargetTest::None;
    c.onRelease = [this](kh::SceneObject& hand) { return dropped(hand); };
    c.release = kh::PointerDrag::Release::SnapBack;
    return c;
  }

  kh::PointerDrag drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level47) { Level47::registerBase(c); }
