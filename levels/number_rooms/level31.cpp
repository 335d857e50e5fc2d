// Level 31, the radio shack: a small code box is hidden behind one of the things on the
// workbench. A tapped thing is lifted (it rises and grows a little, then is set aside) and
// goes back after a second, except the one hiding the box ("HidePlace"). The box has its
// own two-digit keypad; the note on the wall gives its code, "88". The right pair lights
// the display green and the door opens 0.6 s later; a wrong pair lights it red and the
// display is emptied a second later.
#include <string>
#include "levels/room.h"
#include "platform/audio/audio_service.h"

#include "mechanics/keypad_lock.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

class Level31 : public room::Room {
 public:
  static constexpr size_t kCodeLength = 2;
  static constexpr double kWrongShown = 1.0;
  static constexpr double kLiftSeconds = 0.25;
  static constexpr float kLiftRise = 70;
  static constexpr float kLiftScale = 1.12f;
  inline static const std::string kCode = "88";
  static constexpr kh::Color kWhite{1, 1, 1, 1};
  static constexpr kh::Color kGreen{0, 1, 0, 1};
  static constexpr kh::Color kRed{1, 0, 0, 1};

  kh::ObjRef device;
  kh::ObjRef popup;
  kh::TextRef display;

  // The lift takes kLiftSeconds; the spot takes no second tap meanwhile and is set aside
  // (hidden, back at its place) when it ends.
  void OnClick_Hide(kh::SceneObject* gm) {
    if (!gm || !gm->button() || !gm->button()->enabled()) return;
    gm->button()->setEnabled(false);
    const kh::Vec3 rest = gm->localPosition();
    const kh::Vec3 restScale = gm->localScale();
    play(kh::Tween::scale(*gm, restScale * kLiftScale, kLiftSeconds));
    play(kh::TweenSequence()
             .append(kh::Tween::moveLocal(*gm, rest + kh::Vec3{0, kLiftRise, 0}, kLiftSeconds))
             .onComplete([this, spot = gm->ref(), rest, restScale] {
               kh::SceneObject* g = spot.get();
               if (!g) return;
               g->setLocalPosition(rest);
               g->setLocalScale(restScale);
               g->button()->setEnabled(true);
               kSpots.tap(*this, g, device.get());
             }));
  }
  void OnClick_OpenPopUp() {
    if (popup) popup->setActive(true);
  }

  // A full display takes no more keys until it is emptied (or the door opens), so a
  // wrong pair is cleared exactly once and a fresh entry is never cut short.
  void OnClick_Number(kh::SceneObject* number) {
    kh::Text* d = display.get();
    if (!d || !number) return;
    if (kh::KeypadLock::characterCount(d->text()) >= kCodeLength) return;
    d->setText(d->text() + number->name());
    if (kh::KeypadLock::characterCount(d->text()) != kCodeLength) return;
    if (d->text() == kCode) {
      d->setColor(kGreen);
      startRoutine(OpenDoor());
      return;
    }
    d->setColor(kRed);
    kh::playSound(kh::sound::kWrong);
    after(kWrongShown, [this] {
      if (kh::Text* t = display.get()) {
        t->setColor(kWhite);
        t->setText("");
      }
    });
  }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.5);
    if (popup) popup->setActive(false);
    co_await kh::wait(0.1);
    swapDoors();
  }

 private:
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "HidePlace", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level31) {
  Level31::registerBase(c);
  c.field("device", &Level31::device);
  c.field("popup", &Level31::popup);
  c.field("display", &Level31::display);
  c.handler("OnClick_Hide", &Level31::OnClick_Hide);
  c.handler("OnClick_OpenPopUp", &Level31::OnClick_OpenPopUp);
  c.handler("OnClick_Number", &Level31::OnClick_Number);
}
