// Level 22, the power room: the door's lock runs on the wall switch, but the switch's lever
// is missing; it lies on the floor. Carried onto the switch box the lever snaps in (lever
// down) and an arrow beside it asks for it to be thrown: a tap on the switch throws it up
// and opens the door.
#include "levels/drop_zone/drop_zone.h"
#include "levels/room.h"
#include "levels/zones/l22_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/scene/widgets.h"

class Level22 : public room::ZoneRoom<Level22, L22_Intersect, room::Listen::WhileShown> {
 public:
  kh::ObjRef key;     // the lever handle
  kh::ObjRef locker;  // the switch box: an image and a button
  kh::ObjRef pullCue;  // the arrow that asks for the fitted lever to be thrown

  void LevelComplete() {
    drag.dropCarried();
    if (key) key->setActive(false);
    kh::SceneObject* sw = locker.get();
    if (!sw) return;
    if (sw->image()) sw->image()->setSprite(kh::ContentLibrary::global().sprite("EXPORTING/22/switcherdoown"));
    // The template leaves the empty switch untappable; with its lever in, it can be thrown.
    if (sw->button()) sw->button()->setEnabled(true);
    if (pullCue) pullCue->setActive(true);
  }

  void OnClick_Locker() {
    if (locker && locker->image())
      locker->image()->setSprite(kh::ContentLibrary::global().sprite("EXPORTING/22/switcherUp"));
    if (pullCue) pullCue->setActive(false);
    startRoutine(OpenDoor());
  }

  void onEnable() override {
    drag.takeOrigin();
    ZoneRoom::onEnable();
  }

 private:
  room::Driven<kh::OriginReturnDrag> drag{*this, drop_zone::dragOf(kh::OriginReturnDrag::Form::B2, key, "Hanadle")};
};

KH_REGISTER_BEHAVIOUR(Level22) {
  Level22::registerBase(c);
  c.field("key", &Level22::key);
  c.field("locker", &Level22::locker);
  c.field("pullCue", &Level22::pullCue);
  c.handler("OnClick_Locker", &Level22::OnClick_Locker);
}
