// Level 23, the dark study: two candles stand unlit beside the door, whose picture shows
// two flames. Carrying the matchbox to a candle's wick lights it (that candle then reacts
// no more) and the matchbox goes back to the desk; with both candles burning the door opens.
#include "levels/drop_zone/drop_zone.h"
#include "levels/room.h"
#include "levels/zones/l23_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/physics/physics.h"
#include "platform/scene/widgets.h"

class Level23 : public room::ZoneRoom<Level23, L23_Intersect, room::Listen::WhileShown> {
 public:
  kh::ObjRef key;  // the matchbox
  int numer = 0;   // candles lit; counted by the room alone

  // g: the candle flame whose zone the matchbox reached.
  void LevelComplete(kh::SceneObject* g) {
    if (drag.move) {
      drag.move = {};
      drag.sendHome();
    }
    if (g) {
      if (g->collider()) g->collider()->enabled = false;
      if (g->image()) g->image()->setEnabled(true);
    }
    if (++numer == 2) startRoutine(OpenDoor());
  }

  void onEnable() override {
    drag.takeOrigin();
    ZoneRoom::onEnable();
  }

 private:
  room::Driven<kh::OriginReturnDrag> drag{*this, drop_zone::dragOf(kh::OriginReturnDrag::Form::B2, key, "michisBox")};
};

KH_REGISTER_BEHAVIOUR(Level23) {
  Level23::registerBase(c);
  c.field("key", &Level23::key);
}
