// Level 26: a toy soldiers' den; a camouflage net hides the lock, and the stars on the four
// plaques, counted left to right, give the code, "9068". The other way: shoot all nine toy
// tanks. Each tapped tank draws a fire ball from the cannon; the count is read when a ball
// lands, so the door opens at the first landing after the ninth tap.
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/clone.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"

class Level26 : public keypad_room::CoverKeypadRoom {
 public:
  Level26() : CoverKeypadRoom(26) {}

  kh::ObjRef fireBall;  // copied for every tank struck; the copies are shown whatever its own flag
  int counter = 0;      // tanks tapped so far

  void OnClick_Tank(kh::SceneObject* g) {
    if (!g) return;
    ++counter;
    if (g->button()) g->button()->setEnabled(false);
    if (!fireBall) return;
    kh::SceneObject& ball = kh::cloneObject(*fireBall, object());
    ball.setPosition(fireBall->position());
    ball.setActive(true);
    kh::ObjRef ballRef = ball.ref(), tankRef = g->ref();
    auto landed = [this, ballRef, tankRef] {
      scene().destroy(ballRef.get());
      scene().destroy(tankRef.get());
      if (counter == kTanks) startRoutine(openDoorAfterDelay());
    };
    play(kh::TweenSequence().append(kh::Tween::move(ball, g->position(), kFlightSeconds)).onComplete(landed));
  }

 private:
  static constexpr int kTanks = 9;
  static constexpr double kFlightSeconds = 0.5;
};

KH_REGISTER_BEHAVIOUR(Level26) {
  Level26::registerBase(c);
  c.field("fireBall", &Level26::fireBall);
  c.field("counter", &Level26::counter);
  c.handler("OnClick_ClosePopUp", &Level26::OnClick_ClosePopUp);
  c.handler("OnClick_Tank", &Level26::OnClick_Tank);
}
