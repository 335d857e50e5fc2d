// Level 27: an archery hall. Take the bow from the table, put the arrow from the quiver on
// it, and tap the bow to shoot; the arrow lands where chance puts it, and only a shot in the
// gold opens the door. A miss sends the arrow back to the quiver for another try.
#include "levels/room.h"
#include "levels/tap_animate/archery_shot.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"

class Level27 : public room::Room {
 public:
  kh::ObjRef tapBan;   // the bow lying in the room
  kh::ObjRef tapTir;   // the arrow lying in the room
  kh::ObjRef useBan;   // the bow held ready
  kh::ObjRef useTir;   // the arrow on the bow
  kh::ObjRef archary;  // the target
  kh::Vec3 prevPos;    // where the arrow sits on the bow
  bool isOpenDoor = false;

  void onStart() override {
    if (useTir) prevPos = useTir->position();
  }

  void OnClick_TapBan() {
    if (tapBan) tapBan->setActive(false);
    if (useBan) useBan->setActive(true);
  }

  void OnClick_Taptir() {
    if (tapBan && tapBan->activeSelf()) return;  // nothing to put the arrow on yet
    if (useTir) {
      useTir->setPosition(prevPos);
      useTir->setActive(true);
    }
    if (tapTir) tapTir->setActive(false);
  }

  void OnClick_UseBan() {
    kh::SceneObject* arrow = useTir.get();
    // A bow with no arrow on it shoots nothing.
    if (!arrow || !arrow->activeSelf() || !archary) return;
    tap_animate::ArrowShot shot = tap_animate::drawShot(kh::Random::global());
    if (tap_animate::hitsGold(shot)) isOpenDoor = true;
    kh::Vec3 from = arrow->localPosition();
    kh::Vec3 target = archary->localPosition();
    play(kh::TweenSequence()
             .append(kh::Tween::moveLocal(*arrow, {from.x - 40, from.y - 10, from.z}, 0.5))  // the draw
             .append(kh::Tween::moveLocal(*arrow,
                                          {target.x + tap_animate::landingOffset(shot.a),
                                           target.y + tap_animate::landingOffset(shot.b), target.z},
                                          0.3))
             .appendInterval(0.5)
             .onComplete([this] {
               if (isOpenDoor) {
                 startRoutine(OpenDoor());
                 return;
               }
               if (tapTir) tapTir->setActive(true);  // fetch the arrow and try again
               if (useTir) useTir->setActive(false);
             }));
  }
};

KH_REGISTER_BEHAVIOUR(Level27) {
  Level27::registerBase(c);
  c.field("tapBan", &Level27::tapBan);
  c.field("tapTir", &Level27::tapTir);
  c.field("useBan", &Level27::useBan);
  c.field("useTir", &Level27::useTir);
  c.field("archary", &Level27::archary);
  c.field("prevPos", &Level27::prevPos);
  c.field("isOpenDoor", &Level27::isOpenDoor);
  c.handler("OnClick_TapBan", &Level27::OnClick_TapBan);
  c.handler("OnClick_Taptir", &Level27::OnClick_Taptir);
  c.handler("OnClick_UseBan", &Level27::OnClick_UseBan);
}
