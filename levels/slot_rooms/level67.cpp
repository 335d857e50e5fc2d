// Level 67, the pantry: a chart on the door shows eggs in egg cups and bottles lying in
// the wine rack. Four eggs and four bottles stand about; each one carried onto a free
// place of its kind goes into it at once. When all eight are away, the door opens.
#include "levels/room.h"
#include "levels/slot_rooms/slot_room.h"
#include "levels/zones/l67_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level67 : public room::ZoneRoom<Level67, L67_Intersect> {
 public:
  kh::SpriteRef one = nullptr;  // a place filled by an item "1"
  kh::SpriteRef two = nullptr;  // a place filled by an item "2"
  int counter = 0;

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  static constexpr int kPlacements = 8;
  static constexpr float kFilledScale = 0.8f;

  // The item goes into the place; the place takes its filled look and takes no more.
  void placed(kh::SceneObject& item, kh::SceneObject& place) {
    item.setActive(false);
    if (item.name() == "2") place.setEulerAngles({0, 0, -90});
    place.setLocalScale({kFilledScale, kFilledScale, kFilledScale});
    if (place.collider()) place.collider()->enabled = false;
    if (kh::Image* img = place.image()) {
      img->setSprite(item.name() == "1" ? one : two);
      img->setNativeSize();
    }
    ++counter;
    if (counter == kPlacements) startRoutine(OpenDoor());
  }

  // Eggs ("1") go into egg cups ("3"), bottles ("2") into the rack ("4").
  static inline const slot_room::Pairs kPairs{{"1", "3"}, {"2", "4"}};

  kh::PointerDrag::Config dragConfig() {
    auto c = slot_room::placeWhileCarrying(kPairs, &L67_Intersect::intersect,
                                           [this](kh::SceneObject& i, kh::SceneObject& p) { placed(i, p); });
    // A placed item is hidden, so its zone never hears the exit from the place it filled and
    // the record can still name that place; a filled place (collider off) takes no more.
    c.accepts = [](const kh::SceneObject& item, const kh::SceneObject& place) {
      return slot_room::matches(kPairs, item, place) && place.collider() && place.collider()->enabled;
    };
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level67) {
  Level67::registerBase(c);
  c.field("one", &Level67::one);
  c.field("two", &Level67::two);
  c.field("counter", &Level67::counter);
}
