// Level 47, the potter's studio: the clay door has four palm-shaped hollows, and four clay
// hands dry on the shelf. A hand let go over a free hollow sinks into that hollow (the one
// under the finger, so a hand carried past the lower row to the upper one is not caught on
// the way); let go anywhere else, it slides back. When every hollow holds a hand, the door
// opens.
#include <cmath>

#include "levels/collect_fill/collect_fill.h"
#include "levels/room.h"
#include "platform/content/behaviour_registry.h"

class Level47 : public room::Room {
 public:
  void onFrame() override { drag.frame(); }

 private:
  // How far outside a hollow's outline a drop still counts (pixels): a thumb is not exact.
  static constexpr float kReach = 24;

  // The free hollow (collider on) under the dropped hand's centre, the nearest one when the
  // reach of two overlaps; none when the hand is over none.
  kh::SceneObject* hollowUnder(const kh::SceneObject& hand) const {
    kh::SceneObject* door = closeDoor.get();
    if (!door) return nullptr;
    const kh::Vec3 at = hand.position();
    kh::SceneObject* best = nullptr;
    float bestDistance = 0;
    for (size_t i = 0; i < door->childCount(); ++i) {
      kh::SceneObject* hollow = door->child(i);
      if (hollow->name() != "Hollow" || !collect_fill::colliderOn(hollow)) continue;
      const kh::Vec2 local = hollow->worldMatrix().inverse().apply({at.x, at.y});
      const kh::Vec2 half = hollow->size() * 0.5f;
      if (std::fabs(local.x) > half.x + kReach || std::fabs(local.y) > half.y + kReach) continue;
      const float distance = local.length();
      if (!best || distance < bestDistance) best = hollow, bestDistance = distance;
    }
    return best;
  }

  bool dropped(kh::SceneObject& hand) {
    kh::SceneObject* hollow = hollowUnder(hand);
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
