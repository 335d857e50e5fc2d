// Level 28, the power room: the door's lock is dead and the alarm light turns. The fuse box
// opens onto a board of four wire pairs; press one end and slide onto its partner (same
// colour, same sign) to join them. Letting go between the ends drops the wire. With all four
// joined the alarm stops and the door opens.
#include "levels/room.h"
#include "platform/audio/audio_service.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level28 : public room::Room {
 public:
  kh::ObjRef boardPopup;  // the close-up board
  kh::ObjRef rays;        // the alarm light, on until the door opens
  kh::ObjRef red, green, blue, yellow;  // the joined wire of each colour
  kh::ObjRef first;       // the wire end pressed
  kh::ObjRef second;      // the end that completed a pair
  int counter = 0;        // pairs joined

  // The wire ends' pointer events call these with the end itself; the hooks a behaviour gets
  // on its own object keep their meaning.
  using kh::SceneBehaviour::onPointerDown;
  using kh::SceneBehaviour::onPointerEnter;
  using kh::SceneBehaviour::onPointerUp;

  void OnClick_OpenPopUp(kh::SceneObject* g) {
    if (g && g->button()) g->button()->setEnabled(false);
    if (boardPopup) boardPopup->setActive(true);
  }

  void onPointerDown(kh::SceneObject* g) { first = g ? g->ref() : kh::ObjRef(); }

  void onPointerUp(kh::SceneObject*) {
    first = {};
    second = {};
  }

  void onPointerEnter(kh::SceneObject* g) {
    kh::SceneObject* from = first.get();
    if (!from || !g) return;
    kh::ObjRef* wire = wireJoining(from->name(), g->name());
    if (!wire) {
      if (g != from) kh::playSound(kh::sound::kWrong);  // an end of another colour
      return;
    }
    second = g->ref();
    from->setActive(false);
    g->setActive(false);
    if (*wire) (*wire)->setActive(true);
    if (++counter == 4) startRoutine(OpenDoor());
  }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.2);
    if (boardPopup) boardPopup->setActive(false);
    if (rays) rays->setActive(false);
    co_await kh::wait(0.5);
    swapDoors();
  }

 private:
  // The wire whose two ends are a and b, in either order; none when they are no pair.
  kh::ObjRef* wireJoining(const std::string& a, const std::string& b) {
    struct Pair {
      const char* end1;
      const char* end2;
      kh::ObjRef* wire;
    };
    const Pair pairs[] = {{"Wire_R_1", "Wire_R_2", &red},
                          {"Wire_G_1", "Wire_G_2", &green},
                          {"Wire_B_1", "Wire_B_2", &blue},
                          {"Wire_Y_1", "Wire_Y_2", &yellow}};
    for (const Pair& p : pairs)
      if ((a == p.end1 && b == p.end2) || (a == p.end2 && b == p.end1)) return p.wire;
    return nullptr;
  }
};

KH_REGISTER_BEHAVIOUR(Level28) {
  Level28::registerBase(c);
  c.field("boardPopup", &Level28::boardPopup);
  c.field("rays", &Level28::rays);
  c.field("red", &Level28::red);
  c.field("green", &Level28::green);
  c.field("blue", &Level28::blue);
  c.field("yellow", &Level28::yellow);
  c.handler("OnClick_OpenPopUp", &Level28::OnClick_OpenPopUp);
  c.handler("onPointerDown", static_cast<void (Level28::*)(kh::SceneObject*)>(&Level28::onPointerDown));
  c.handler("onPointerEnter", static_cast<void (Level28::*)(kh::SceneObject*)>(&Level28::onPointerEnter));
  c.handler("onPointerUp", static_cast<void (Level28::*)(kh::SceneObject*)>(&Level28::onPointerUp));
}
