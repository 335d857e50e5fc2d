// Level 4, the boiler cellar: mud is caked over the keypad on the iron door. Held down on
// the mud, the player's finger rubs it away, counted in frames (any number of strokes);
// the picture gets cleaner every 10 frames and after 60 the keypad is free. The dot cards
// on the wall give its code, "268", which frees the wheel handle; one turn of the wheel
// opens the door.
#include <string>
#include "levels/room.h"

#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

class Level4 : public room::Room {
 public:
  static constexpr int kFramesPerPicture = 10;
  static constexpr int kFramesToFree = 60;
  static constexpr double kTurnSeconds = 0.3;

  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::ImageRef dirt;
  kh::TextRef displyText;
  kh::ButtonRef handle;
  int dirtValue = 0;
  bool isTouch = true;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }
  void OnClick_Close() { keypad_.close(); }

  // One full turn of the wheel, then the door opens. The wheel stays free: another tap
  // turns it again and opens the same door again.
  void RotateHandle() {
    kh::Button* b = handle.get();
    if (!b) return;
    play(kh::TweenSequence()
             .append(kh::Tween::rotate(b->object(), {0, 0, 360}, kTurnSeconds, kh::RotateMode::Direct))
             .onComplete([this] { startRoutine(OpenDoor(keypad_.config().doorDelay)); }));
  }

  // Rubbing: a frame counts while the button is held with the pointer over the mud.
  void onFrame() override {
    if (!isTouch) return;
    kh::Scene& s = scene();
    if (!s.input().pointerHeld()) return;  // checked first: no query while nobody touches
    kh::SceneObject* hit = s.physics().pointQuery(s.camera().screenToWorld(s.input().pointerPosition()));
    if (!hit || hit->name() != "Dirt") return;
    ++dirtValue;
    if (dirtValue % kFramesPerPicture != 0) return;
    if (dirtValue >= kFramesToFree) {
      isTouch = false;
      keypad_.reveal();
    }
    if (kh::Image* d = dirt.get())
      d->setSprite(kh::ContentLibrary::global().sprite("EXPORTING/04/Scratch/0" +
                                                       std::to_string(dirtValue / kFramesPerPicture)));
  }

 private:
  // The code frees the wheel; the door waits for its turn. The wheel shows it is free: a
  // glow and turning arrows.
  void freeHandle() {
    kh::Button* b = handle.get();
    if (!b) return;
    b->setEnabled(true);
    if (kh::Image* img = b->object().image()) img->setSprite(kh::ContentLibrary::global().sprite(kFreeWheel));
  }
  static constexpr const char* kFreeWheel = "Levels/Level4/WheelFree";

  kh::KeypadLock keypad_{*this, kh::KeypadLock::row(4),
                         {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText},
                         {.openDoor = [this] { return OpenDoor(keypad_.config().doorDelay); }, .onAnswer = [this] { freeHandle(); }}};
};

KH_REGISTER_BEHAVIOUR(Level4) {
  Level4::registerBase(c);
  c.field("Lock", &Level4::Lock);
  c.field("lockScreen", &Level4::lockScreen);
  c.field("dirt", &Level4::dirt);
  c.field("displyText", &Level4::displyText);
  c.field("handle", &Level4::handle);
  c.handler("OpenLockScreen", &Level4::OpenLockScreen);
  c.handler("OnClick_Number", &Level4::OnClick_Number);
  c.handler("OnClick_Close", &Level4::OnClick_Close);
  c.handler("RotateHandle", &Level4::RotateHandle);
}
