// Level 50, the observatory: seven numbered stars have fallen onto the desk, and the star
// chart on the wall joins the seven stars of the dipper from 1 to 7. Picking a star lights
// its place in the window's sky; carried there (its middle over the place), the star goes
// back up at once. With all seven in the sky, the door opens.
#include <string>
#include "levels/room.h"

#include "levels/collect_fill/collect_fill.h"
#include "mechanics/drop_place.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/scene.h"

class Level50 : public room::Room {
 public:
  int counter = 0;

  // The carried star goes up as soon as it is over its own place, the button still held.
  void onFrame() override {
    drag.frame();
    kh::SceneObject* star = drag.move.get();
    if (!star) return;
    kh::SceneObject* own = place(starNumber(star->name()));
    if (!own || !collect_fill::colliderOn(own)) return;
    if (!kh::placeUnder({own->parent()}, kh::dropPoint(*star), [own](const kh::SceneObject& p) { return &p == own; }))
      return;
    drag.move = {};
    filled(*star, *own);
  }

 private:
  static constexpr int kStars = 7;

  static std::string itemName(int n) { return "Move_" + std::to_string(n); }
  static std::string placeName(int n) { return "Place_" + std::to_string(n); }

  // The star's number from its name "Move_n", n from 1 to 7; 0 for anything else.
  static int starNumber(const std::string& name) {
    for (int n = 1; n <= kStars; ++n)
      if (name == itemName(n)) return n;
    return 0;
  }

  kh::SceneObject* place(int n) { return scene().find(placeName(n)); }

  void filled(kh::SceneObject& star, kh::SceneObject& spot) {
    if (kh::Image* img = spot.image()) img->setColor({255, 255, 255, 255});
    collect_fill::setColliderOn(&spot, false);
    star.setActive(false);
    ++counter;
    if (counter == kStars) startRoutine(OpenDoor());
  }

  // Let go elsewhere: the empty places go dark again; filled ones keep shining.
  bool released(kh::SceneObject&) {
    for (int n = 1; n <= kStars; ++n)
      if (kh::SceneObject* p = place(n); collect_fill::colliderOn(p)) collect_fill::setImageOn(p, false);
    return false;
  }

  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c;
    c.canPick = [](const kh::SceneObject& hit) { return starNumber(hit.name()) > 0; };
    c.target = kh::PointerDrag::TargetTest::None;
    c.release = kh::PointerDrag::Release::SnapBack;
    c.onPick = [this](kh::SceneObject& star) { collect_fill::setImageOn(place(starNumber(star.name())), true); };
    c.onRelease = [this](kh::SceneObject& star) { return released(star); };
    return c;
  }

  kh::PointerDrag drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level50) {
  Level50::registerBase(c);
  c.field("counter", &Level50::counter);
}
