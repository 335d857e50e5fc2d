// Level 53, the front porch: the spare key is under the doormat, where the boots stand.
// Moving the mat or the boots shows it (every cover reveals the key). The key turns the
// moment it touches the lock plate, the only thing in the room its zone can touch.
#include "levels/hidden_key/hidden_key.h"
#include "levels/room.h"
#include "levels/zones/l53_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level53 : public room::ZoneRoom<Level53, L53_Intersect> {
 public:
  kh::ObjRef Key;

  void OnClick_Hide(kh::SceneObject* gm) { hidden_key::kEveryCoverReveals.tap(*this, gm, Key.get()); }

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  room::Driven<kh::PointerDrag> drag{*this, hidden_key::keyTurnsOnTouch(*this, &L53_Intersect::intersect, [this](kh::SceneObject& key) {
                         key.setActive(false);
                         startRoutine(OpenDoor());
                       })};
};

KH_REGISTER_BEHAVIOUR(Level53) {
  Level53::registerBase(c);
  c.field("Key", &Level53::Key);
  c.handler("OnClick_Hide", &Level53::OnClick_Hide);
}
