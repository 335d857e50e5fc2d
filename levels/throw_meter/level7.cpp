// Level 7, the fairground booth: the strength tester by the door opens as a close-up.
// Holding the hammer swings the power needle; letting go on the hammer throws: the
// strongman swings, the puck climbs the tower to the thrown power, and a throw of 0.9 or
// more rings the bell and opens the door. A weaker throw empties tower and meter.
// Each throw is judged on the power it was thrown with, so a second throw, or holding the
// hammer again while a throw is under way, never changes the result of an earlier one.
#include "levels/room.h"
#include "levels/throw_meter/power_meter.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/scene/scene.h"
#include "platform/scene/widget_ref.h"
#include "platform/scene/widgets.h"

class Level7 : public room::Room {
 public:
  kh::ObjRef logic;          // the close-up: meter, tower, hammer and strongman
  kh::SliderRef spenMeter;   // the power meter
  kh::ImageRef progressBar;  // the tower's puck: fill is the thrown power
  kh::ObjRef hammerAnim;     // the hammer; its animator holds the swing
  kh::ImageRef thowImage;    // the strongman
  bool isInc = true;
  kh::ButtonRef openPopupBtn;

  void OpenLogicArea(kh::Button* btn) {
    openPopupBtn = btn ? kh::ButtonRef(btn->object().ref()) : kh::ButtonRef();
    if (logic) logic->setActive(true);
  }

  void OnClick_Close() {
    if (logic) logic->setActive(false);
  }

  void onFrame() override {
    if (!logic || !logic->activeSelf()) return;
    kh::Scene& s = scene();
    const kh::Input& in = s.input();
    if (!in.pointerHeld() && !in.pointerUp()) return;
    kh::SceneObject* hit = s.physics().pointQuery(s.camera().screenToWorld(in.pointerPosition()));
    if (!hit || hit->name() != "Hammer") return;
    if (in.pointerHeld()) swing(s.deltaTime());
    if (in.pointerUp()) startRoutine(Animation(meter()));
  }

  kh::Routine Animation(float thrown) {
    if (kh::SceneObject* h = hammerAnim.get(); h && h->animator() && !h->animator()->clips.empty())
      h->animator()->play(h->animator()->clips.front().name);
    co_await kh::wait(0.5);
    show("EXPORTING/07/GAME/THROW-02");
    if (kh::SceneObject* bar = progressBar.object())
      play(kh::TweenSequence().append(kh::Tween::fill(*bar, thrown, 0.5)).onComplete([this, thrown] {
        startRoutine(Restart(thrown));
      }));
    co_await kh::wait(0.1);
    show("EXPORTING/07/GAME/THROW-03");
    co_await kh::wait(0.1);
    show("EXPORTING/07/GAME/THROW-02");
    co_await kh::wait(0.1);
    show("EXPORTING/07/GAME/THROW-01");
    co_await kh::wait(0.1);
  }

  kh::Routine Restart(float thrown) {
    co_await kh::wait(0.5);
    if (power_meter::rings(thrown)) {
      startRoutine(OpenDoor());
      co_return;
    }
    if (progressBar) progressBar->setFillAmount(0);
    isInc = true;
    if (spenMeter) spenMeter->setValue(0);
  }

  kh::Routine OpenDoor() {
    if (openPopupBtn) openPopupBtn->setEnabled(false);
    co_await kh::wait(0.3);
    if (logic) logic->setActive(false);
    co_await kh::wait(0.1);
    swapDoors();
  }

 private:
  float meter() const { return spenMeter ? spenMeter->value() : 0.0f; }

  void swing(double dt) {
    if (!spenMeter) return;
    power_meter::Needle n = power_meter::swing({spenMeter->value(), isInc}, dt);
    isInc = n.rising;
    spenMeter->setValue(n.value);
  }

  void show(const char* sprite) {
    if (thowImage) thowImage->setSprite(kh::ContentLibrary::global().sprite(sprite));
  }
};

KH_REGISTER_BEHAVIOUR(Level7) {
  Level7::registerBase(c);
  c.field("logic", &Level7::logic);
  c.field("spenMeter", &Level7::spenMeter);
  c.field("progressBar", &Level7::progressBar);
  c.field("hammerAnim", &Level7::hammerAnim);
  c.field("thowImage", &Level7::thowImage);
  c.handler("OpenLogicArea", &Level7::OpenLogicArea);
  c.handler("OnClick_Close", &Level7::OnClick_Close);
}
