// Level 46, the signal room: three lamps light in turn, yellow, red, blue, then a short dark
// pause, over and over. Press each lamp's button (same colour, same sign) while that lamp is
// lit, all three within one round of the lamps; a new round forgets the presses of the last.
#include "levels/room.h"
#include "platform/audio/audio_service.h"
#include "platform/content/behaviour_registry.h"

class Level46 : public room::Room {
 public:
  static constexpr double kLampSeconds = 1.0;  // each lamp is lit this long
  static constexpr double kDarkSeconds = 0.5;  // dark pause at the end of a round

  kh::ObjRef yellowLight, redLight, blueLight;  // the lit lamps
  bool isYellow = false, isRed = false, isBlue = false;  // pressed in time this round

  void onStart() override { startRoutine(LampCycle()); }

  void OnClick_Color(kh::SceneObject* g) {
    if (!g || allPressed()) return;
    if (g->name() == "Blue" && lit(blueLight)) isBlue = true;
    else if (g->name() == "Yellow" && lit(yellowLight)) isYellow = true;
    else if (g->name() == "Red" && lit(redLight)) isRed = true;
    else kh::playSound(kh::sound::kWrong);  // its lamp is not lit
    if (allPressed()) startRoutine(OpenDoor());
  }

 private:
  kh::Routine LampCycle() {
    do {
      isBlue = isYellow = isRed = false;
      show(yellowLight, true);
      co_await kh::wait(kLampSeconds);
      show(yellowLight, false);
      show(redLight, true);
      co_await kh::wait(kLampSeconds);
      show(redLight, false);
      show(blueLight, true);
      co_await kh::wait(kLampSeconds);
      show(blueLight, false);
      co_await kh::wait(kDarkSeconds);
    } while (!allPressed());
  }

  bool allPressed() const { return isYellow && isRed && isBlue; }
  static bool lit(const kh::ObjRef& lamp) { return lamp && lamp->activeSelf(); }
  static void show(const kh::ObjRef& lamp, bool on) {
    if (lamp) lamp->setActive(on);
  }
};

KH_REGISTER_BEHAVIOUR(Level46) {
  Level46::registerBase(c);
  c.field("yellowLight", &Level46::yellowLight);
  c.field("redLight", &Level46::redLight);
  c.field("blueLight", &Level46::blueLight);
  c.handler("OnClick_Color", &Level46::OnClick_Color);
}
