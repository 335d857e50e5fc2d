// Level 94: a detective's office; switching on the desk lamp shows the lock, and the phone
// number on the business card gives the nine-digit code, "523039999".
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"

class Level94 : public keypad_room::KeypadRoom {
 public:
  Level94() : KeypadRoom(94) {}

  void TorchOn() { keypad().reveal(); }
};

KH_REGISTER_BEHAVIOUR(Level94) {
  Level94::registerBase(c);
  c.handler("TorchOn", &Level94::TorchOn);
}
