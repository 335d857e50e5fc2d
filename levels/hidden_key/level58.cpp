// Level 58, the bedroom: the key is tucked under the pillows on the bed. Lifting either
// pillow shows it (every cover reveals the key). The key turns the moment it touches the
// keyhole plate of the door, the only thing in the room its zone can touch.
#include "levels/hidden_key/hidden_key.h"
#include "levels/room.h"
#include "levels/zones/l58_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level58 : public room::ZoneRoom<Level58, L58_Intersect> {
 public:
  kh::ObjRef Key;

  void OnClick_Hide(kh::SceneObject* gm) { hidden_key::kEveryCoverReveals.tap(*this, gm, Key.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  room::Driven<kh::PointerDrag> drag{*this, hidden_key::keyTurnsOnTouch(*this, &L58_Intersect::intersect, [this](kh::SceneObject& key) {
                         key.setActive(false);
                         startRoutine(OpenDoor());
                       })};
};

KH_REGISTER_BEHAVIOUR(Level58) {
  Level58::registerBase(c);
  c.field("Key", &Level58::Key);
  c.handler("OnClick_Hide", &Level58::OnClick_Hide);
}
