// Level 48, the observatory: the night sky painted on the door has lost its moon, a star
// and its ringed planet, and their outlines are left in the sky. Each one, carried onto
// its own outline, sticks there at once; the pale moon lights up. The third opens the door.
#include "levels/room.h"
#include "levels/slot_rooms/slot_room.h"
#include "levels/zones/l48_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/scene/widgets.h"

class Level48 : public room::ZoneRoom<Level48, L48_Intersect> {
 public:
  kh::SpriteRef moon = nullptr;  // what "Items_1" shows once placed
  int counter = 0;

  void LevelComplete() { startRoutine(OpenDoor()); }

  void onFrame() override {
    // What the carried item is over, for the log: the parent of the touched object.
    if (kh::SceneObject* touched = L48_Intersect::intersect.get())
      kh::debugLog(touched->parent() ? touched->parent()->name() : "");
    drag.frame();
  }

 private:
  static constexpr int kItems = 3;

  void placed(kh::SceneObject& item, kh::SceneObject& place) {
    if (item.name() == "Items_1" && item.image()) {
      item.image()->setSprite(moon);
      item.image()->setNativeSize();
    }
    slot_room::snapInto(item, place);
    if (++counter == kItems) startRoutine(OpenDoor());
  }

  static inline const slot_room::Pairs kPairs{
      {"Items_1", "ItemsPlace_1"}, {"Items_2", "ItemsPlace_2"}, {"Items_3", "ItemsPlace_3"}};
  kh::PointerDrag drag{*this, slot_room::placeWhileCarrying(kPairs, &L48_Intersect::intersect,
                                                            [this](kh::SceneObject& i, kh::SceneObject& p) { placed(i, p); })};
};

KH_REGISTER_BEHAVIOUR(Level48) {
  Level48::registerBase(c);
  c.field("moon", &Level48::moon);
  c.field("counter", &Level48::counter);
}
