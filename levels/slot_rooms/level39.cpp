// Level 39, the pumpkin patch: the barn door has four hollows, each the outline of one of
// the four pumpkins lying in the straw. A pumpkin let go over its own hollow snaps in;
// anywhere else it rolls back. With all four in, the door opens and takes them along.
#include "levels/room.h"
#include "levels/slot_rooms/slot_room.h"
#include "levels/zones/l39_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level39 : public room::Room {
 public:
  kh::ObjRef moveObject;  // the pumpkins are its children
  bool isLevelDone = false;

  void onFrame() override {
    drag.frame();
    if (!isLevelDone && allPlaced()) {
      isLevelDone = true;
      startRoutine(OpenDoor());
    }
  }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (moveObject) moveObject->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  static constexpr const char* kItemPrefix = "Kaddu_";
  static constexpr const char* kPlacePrefix = "Kaddu_Empty_";

  bool isItemName(const std::string& name) const {
    kh::SceneObject* group = moveObject.get();
    if (!group) return false;
    for (size_t i = 0; i < group->childCount(); ++i)
      if (group->child(i)->name() == name) return true;
    return false;
  }

  // Placed items have their collider off; the door waits until none is on.
  bool allPlaced() const {
    kh::SceneObject* group = moveObject.get();
    if (!group) return false;
    for (size_t i = 0; i < group->childCount(); ++i) {
      const kh::Collider* c = group->child(i)->collider();
      if (c && c->enabled) return false;
    }
    return true;
  }

  // "Kaddu_k" belongs in "Kaddu_Empty_k", k a digit from 1 to 4.
  static bool fits(const std::string& item, const std::string& place) {
    const std::string ip = kItemPrefix, pp = kPlacePrefix;
    if (item.size() != ip.size() + 1 || item.compare(0, ip.size(), ip) != 0) return false;
    const char k = item.back();
    return k >= '1' && k <= '4' && place == pp + k;
  }

  // Placement happens at the release only; true when the pumpkin snapped in.
  bool dropped(kh::SceneObject& item) {
    kh::SceneObject* place = L39_Intersect::intersect.get();
    if (!place || !fits(item.name(), place->name())) return false;
    slot_room::snapInto(item, *place);
    return true;
  }

  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c;
    c.canPick = [this](const kh::SceneObject& hit) { return isItemName(hit.name()); };
    c.target = kh::PointerDrag::TargetTest::None;
    c.onRelease = [this](kh::SceneObject& item) { return dropped(item); };
    c.release = kh::PointerDrag::Release::SnapBack;
    return c;
  }

  kh::PointerDrag drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level39) {
  Level39::registerBase(c);
  c.field("moveObject", &Level39::moveObject);
  c.field("isLevelDone", &Level39::isLevelDone);
}
