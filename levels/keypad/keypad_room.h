// A keypad room whose lock needs no parts beyond its own (levels 52, 54, 59, 94): the lock
// on the door (`Lock`) opens the popup (`lockScreen`), the digits go to `displyText`, and
// the right code opens the door after the row's delay. The room gives its level number.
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

}  // namespace keypad_room
