// Level 63, the garden: the key lies under the stones by the path. Turning over either
// stone shows it (every cover reveals the key). The key turns the moment it touches the
// padlock on the gate, the only thing in the room its zone can touch.
#include "levels/hidden_key/hidden_key.h"
#include "levels/room.h"
#include "levels/zones/l63_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level63 : public room::ZoneRoom<Level63, L63_Intersect> {
 public:
  kh::ObjRef Key;

  void OnClick_Hide(kh::SceneObject* gm) { hidden_key::kEveryCoverReveals.tap(*this, gm, Key.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  room::Driven<kh::PointerDrag> drag{*this, hidden_key::keyTurnsOnTouch(*this, &L63_Intersect::intersect, [this](kh::SceneObject& key) {
                         key.setActive(false);
                         startRoutine(OpenDoor());
                       })};
};

KH_REGISTER_BEHAVIOUR(Level63) {
  Level63::registerBase(c);
  c.field("Key", &Level63::Key);
  c.handler("OnClick_Hide", &Level63::OnClick_Hide);
}
