// A keypad room whose lock needs no parts beyond its own (levels 52, 54, 59, 94): the lock
// on the door (`Lock`) opens the popup (`lockScreen`), the digits go to `displyText`, and
// the right code opens the door after the row's delay. The room gives its level number.
// The rooms whose lock hides under a cover stand on CoverKeypadRoom below, those whose
// lock a torch or a lamp holder shows on TorchKeypadRoom and HolderKeypadRoom.
#pragma once
#include "levels/room.h"
#include "mechanics/keypad_lock.h"
#include "platform/content/behaviour_registry.h"

namespace keypad_room {

class KeypadRoom : public room::Room {
 public:
  kh::ObjRef Lock;
  kh::ObjRef lockScreen;
  kh::TextRef displyText;

  void OpenLockScreen() { keypad_.openLockScreen(); }
  void OnClick_Number(int num) { keypad_.number(num); }

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    room::Room::registerBase(c);
    c.field("Lock", &T::Lock);
    c.field("lockScreen", &T::lockScreen);
    c.field("displyText", &T::displyText);
    c.handler("OpenLockScreen", &T::OpenLockScreen);
    c.handler("OnClick_Number", &T::OnClick_Number);
  }

 protected:
  explicit KeypadRoom(int level)
      : keypad_{*this, kh::KeypadLock::row(level), {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText},
                {.openDoor = [this] { return openDoorAfterDelay(); }}} {}

  kh::KeypadLock& keypad() { return keypad_; }
  kh::Routine openDoorAfterDelay() { return OpenDoor(keypad_.config().doorDelay); }

 private:
  kh::KeypadLock keypad_;
};

// A keypad room whose lock hides under a cover (`hide`) that TorchOn takes away (levels 10,
// 11, 20, 24, 26, 30, 55, 87, 90, 93, 96, 99). A room whose popup has a close control
// registers OnClick_ClosePopUp itself.
class CoverKeypadRoom : public KeypadRoom {
 public:
  kh::ObjRef hide;

  void TorchOn() { keypad().reveal(); }
  void OnClick_ClosePopUp(kh::SceneObject* g) { keypad().closePopUp(g); }

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    KeypadRoom::registerBase(c);
    c.field("hide", &T::hide);
    c.handler("TorchOn", &T::TorchOn);
  }

 protected:
  explicit CoverKeypadRoom(int level) : KeypadRoom(level) { keypad().parts().cover = &hide; }
};

// A keypad room in the dark whose lock shows when its light is switched on (TorchOn): the
// light's button goes off and the lock and the `rays` show. The light is `torch` or
// `holder` (TorchKeypadRoom, HolderKeypadRoom below).
class LitKeypadRoom : public KeypadRoom {
 public:
  kh::ObjRef rays;

  void TorchOn() { keypad().reveal(); }

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    KeypadRoom::registerBase(c);
    c.field("rays", &T::rays);
    c.handler("TorchOn", &T::TorchOn);
  }

 protected:
  explicit LitKeypadRoom(int level) : KeypadRoom(level) { keypad().parts().rays = &rays; }
};

// Lit by a torch (levels 60, 64, 70, 71, 72, 74).
class TorchKeypadRoom : public LitKeypadRoom {
 public:
  kh::ObjRef torch;

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    LitKeypadRoom::registerBase(c);
    c.field("torch", &T::torch);
  }

 protected:
  explicit TorchKeypadRoom(int level) : LitKeypadRoom(level) { keypad().parts().lamp = &torch; }
};

// Lit by a lamp holder whose `wire` shows as it is plugged in (levels 76, 77, 83, 85, 86).
class HolderKeypadRoom : public LitKeypadRoom {
 public:
  kh::ObjRef holder;
  kh::ObjRef wire;

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    LitKeypadRoom::registerBase(c);
    c.field("holder", &T::holder);
    c.field("wire", &T::wire);
  }

 protected:
  explicit HolderKeypadRoom(int level) : LitKeypadRoom(level) {
    keypad().parts().lamp = &holder;
    keypad().parts().wire = &wire;
  }
};

}  // namespace keypad_room
