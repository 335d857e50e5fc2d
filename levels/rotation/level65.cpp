// Level 65: the potting shed. Tools lie scattered on the floor under a pegboard that shows
// each one's outline; a tap on a loose tool hangs it on its peg (child i of `place` is the
// hung form of child i of `move`), and so does a tool carried off and let go (onto its
// outline, or anywhere: it has one peg). The door opens once nothing is left on the floor.
#include "levels/room.h"
#include "mechanics/pointer_drag.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/routine.h"

class Level65 : public room::Room {
 public:
  kh::ObjRef move;
  kh::ObjRef place;

  void OnClick_Place(kh::SceneObject* g) {
    if (!g || !g->activeSelf()) return;
    const int index = g->siblingIndex();
    if (place && index >= 0)
      if (kh::SceneObject* placed = place->child(static_cast<size_t>(index))) placed->setActive(true);
    g->setActive(false);
    if (allPlaced()) startRoutine(OpenDoor());
  }

 private:
  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c;
    c.canPick = [this](const kh::SceneObject& hit) { return move && hit.parent() == move.get(); };
    c.target = kh::PointerDrag::TargetTest::None;
    c.onRelease = [this](kh::SceneObject& tool) {
      OnClick_Place(&tool);
      return true;
    };
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};

  bool allPlaced() const {
    if (!move) return false;
    for (auto& item : move->children())
      if (item->activeSelf()) return false;
    return true;
  }
};

KH_REGISTER_BEHAVIOUR(Level65) {
  Level65::registerBase(c);
  c.field("move", &Level65::move);
  c.field("place", &Level65::place);
  c.handler("OnClick_Place", &Level65::OnClick_Place);
}
