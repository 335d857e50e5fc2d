// Level 67, the pantry: a chart on the door shows eggs in egg cups and bottles lying in
// the wine rack. Four eggs and four bottles stand about; each one let go over a free place
// of its kind goes into that place (the one under the finger); anywhere else it slides back.
// When all eight are away, the door opens.
#include "levels/room.h"
#include "levels/slot_rooms/slot_room.h"
#include "mechanics/drop_place.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level67 : public room::Room {
 public:
  kh::SpriteRef one = nullptr;  // a place filled by an item "1"
  kh::SpriteRef two = nullptr;  // a place filled by an item "2"
  kh::ObjRef cups;  // the egg cups ("3")
  kh::ObjRef rack;  // the rack's places ("4")
  int counter = 0;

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

  bool dropped(kh::SceneObject& item) {
    kh::SceneObject* place =
        kh::placeUnder({cups.get(), rack.get()}, kh::dropPoint(item), [&item](const kh::SceneObject& p) {
          return slot_room::matches(kPairs, item, p) && p.collider() && p.collider()->enabled;
        });
    if (!place) return false;  // slides back
    placed(item, *place);
    return true;
  }

  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c;
    c.canPick = kh::PointerDrag::namedAnyOf(slot_room::itemNames(kPairs));
    c.target = kh::PointerDrag::TargetTest::None;
    c.onRelease = [this](kh::SceneObject& item) { return dropped(item); };
    c.release = kh::PointerDrag::Release::SnapBack;
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level67) {
  Level67::registerBase(c);
  c.field("one", &Level67::one);
  c.field("two", &Level67::two);
  c.field("cups", &Level67::cups);
  c.field("rack", &Level67::rack);
  c.field("counter", &Level67::counter);
}
