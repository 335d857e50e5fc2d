// Level 69, the garage: a rolling shutter with an empty crank socket beside it, and the
// crank handle left on the workbench. While the handle is carried its place shows as a
// faint outline; touched to the socket, the handle sits there. Tapped, it winds two full
// turns and the shutter rolls up. The shutter is `closeDoor`: its image is filled, and
// winding empties it.
#include "levels/room.h"
#include "levels/single_tool/single_tool.h"
#include "levels/zones/l69_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

class Level69 : public room::ZoneRoom<Level69, L69_Intersect> {
 public:
  kh::ImageRef placeHandle;  // the handle in its socket; its button starts disabled

  void OnClick_Rotate() {
    kh::SceneObject* handle = placeHandle.object();
    kh::SceneObject* shutter = closeDoor.get();
    if (handle) play(kh::Tween::rotate(*handle, {0, 0, 720}, kWindSeconds, kh::RotateMode::Direct));
    if (!shutter) return;
    play(kh::TweenSequence().append(kh::Tween::fill(*shutter, 0, kWindSeconds)).onComplete([this] { LevelComplete(); }));
  }

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  static constexpr double kWindSeconds = 1.0;
  // Colours above 1 count as 1: white at the given opacity.
  static constexpr kh::Color kOutline{255, 255, 255, 0.1f};
  static constexpr kh::Color kHidden{255, 255, 255, 0};
  static constexpr kh::Color kShown{255, 255, 255, 255};

  void setPlaceColor(kh::Color c) {
    if (kh::Image* img = placeHandle.get()) img->setColor(c);
  }

  void handleTouched(kh::SceneObject& handle) {
    setPlaceColor(kShown);
    if (kh::SceneObject* place = placeHandle.object(); place && place->button()) place->button()->setEnabled(true);
    handle.setActive(false);
  }

  kh::PointerDrag::Config dragConfig() {
    auto c = single_tool::toolTouches("Handle", &L69_Intersect::intersect,
                                      [this](kh::SceneObject& h) { handleTouched(h); });
    c.onPick = [this](kh::SceneObject&) { setPlaceColor(kOutline); };
    c.onRelease = [this](kh::SceneObject&) {
      setPlaceColor(kHidden);
      return false;  // the snap-back still runs
    };
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level69) {
  Level69::registerBase(c);
  c.field("placeHandle", &Level69::placeHandle);
  c.handler("OnClick_Rotate", &Level69::OnClick_Rotate);
}
