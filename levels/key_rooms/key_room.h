// What the key rooms share: covers that hide the key (`HidePlace`), the drag that carries
// the key onto the door (or its lock) and turns it there, and the door that then opens.
// Most key rooms are a SearchKeyRoom or a LockOnDoorRoom told only their covers; the
// drag builders below also serve rooms with a lock of their own (levels 32, 34, 36, 43).
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "levels/room.h"
#include "mechanics/origin_return_drag.h"
#include "mechanics/pointer_drag.h"
#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/sprite.h"
#include "platform/physics/physics.h"
#include "platform/scene/widgets.h"
#include "platform/scene/scene_object.h"

namespace key_room {

// Picks "Key"; succeeds in the frame in which the zone records an object named
// `targetName`; then `key` flies to the world position of `lockAt()` (the door itself
// when it gives none) and turns, and `turned` runs (the room hides the key and opens).
// A drop anywhere else slides the key back in 0.1 s.
inline kh::PointerDrag::Config keyToDoor(kh::SceneBehaviour& room, const kh::ObjRef* zoneRecord,
                                         std::string targetName, const kh::ObjRef& key,
                                         std::function<kh::SceneObject*()> lockAt, std::function<void()> turned) {
  kh::PointerDrag::Config c;
  c.canPick = kh::PointerDrag::named("Key");
  c.target = kh::PointerDrag::TargetTest::Zone;
  c.zoneRecord = zoneRecord;
  c.accepts = [targetName = std::move(targetName)](const kh::SceneObject& carried, const kh::SceneObject& touched) {
    return carried.name() == "Key" && touched.name() == targetName;
  };
  c.onSuccess = [&room, &key, lockAt = std::move(lockAt), turned = std::move(turned)](kh::SceneObject&, kh::SceneObject&) {
    kh::SceneObject* k = key.get();
    kh::SceneObject* lock = lockAt();
    if (!k || !lock) return;
    kh::PointerDrag::keyTurn(room, *k, lock->position(), turned);
  };
  c.release = kh::PointerDrag::Release::SnapBack;
  return c;
}

// The carried key goes into the lock of the closed door: it can no longer be picked (its
// collider goes off), flies to the door and turns; then it goes and the door opens.
inline void turnInDoor(room::Room& room, kh::SceneObject& carried, const kh::ObjRef& key) {
  if (carried.collider()) carried.collider()->enabled = false;
  kh::SceneObject* k = key.get();
  kh::SceneObject* door = room.closeDoor.get();
  if (!k || !door) return;
  kh::PointerDrag::keyTurn(room, *k, door->position(), [&room, &key] {
    if (key) key->setActive(false);
    room.startRoutine(room.OpenDoor());
  });
}

// The rooms without a door zone (levels 32, 34): picks "Key" and finds the door under the
// pointer, looking past the carried key; carried over "CloseDoor", `onDoor` runs with it.
// Let go anywhere else, the key slides back with its collider off, so it is not caught on
// the way.
inline kh::PointerDrag::Config keyOverDoor(std::function<void(kh::SceneObject& key)> onDoor) {
  kh::PointerDrag::Config c;
  c.canPick = kh::PointerDrag::named("Key");
  c.target = kh::PointerDrag::TargetTest::Pointer;
  c.ignoreCarriedInQuery = true;
  c.accepts = kh::PointerDrag::touchedNamed("CloseDoor");
  c.onSuccess = [onDoor = std::move(onDoor)](kh::SceneObject& carried, kh::SceneObject&) { onDoor(carried); };
  c.release = kh::PointerDrag::Release::GuardedSnapBack;
  return c;
}

// The origin-return key rooms (form A): the key locks as soon as the pointer carries it
// over "CloseDoor": it takes its in-lock picture, flies into the lock, rocks, and `turned`
// runs (the room hides the key and opens). Dropped elsewhere it flies home.
inline kh::OriginReturnDrag::Config keyLocksOnDoor(kh::SceneBehaviour& room, kh::ObjRef& key, const kh::ObjRef& closeDoor,
                                                   const kh::SpriteRef& keyChange, std::function<void()> turned) {
  kh::OriginReturnDrag::Config c;
  c.form = kh::OriginReturnDrag::Form::A;
  c.draggable = &key;
  c.draggableName = "Key";
  c.pointerTargetName = "CloseDoor";
  c.onPointerTarget = [&room, &key, &closeDoor, &keyChange, turned = std::move(turned)](kh::SceneObject&) {
    kh::SceneObject* k = key.get();
    kh::SceneObject* door = closeDoor.get();
    if (!k || !door) return;
    if (k->image()) k->image()->setSprite(keyChange);
    kh::PointerDrag::keyTurn(room, *k, door->position(), turned);
  };
  return c;
}

// The key room with a zone on its door: a cover hides `key`; carried onto the door the
// key turns and goes, and the door opens. The room gives its covers.
template <class Self, class Zone>
class SearchKeyRoom : public room::ZoneRoom<Self, Zone> {
 public:
  kh::ObjRef key;

  void HidePlace(kh::SceneObject* t) { spots_.tap(*this, t, key.get()); }

  void LevelComplete() { this->startRoutine(this->OpenDoor()); }

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    room::Room::registerBase(c);
    c.field("key", &T::key);
    c.handler("HidePlace", &T::HidePlace);
  }

 protected:
  explicit SearchKeyRoom(const kh::SearchSpots& spots) : spots_(spots) {}

 private:
  void keyTurned() {
    if (key) key->setActive(false);
    this->startRoutine(this->OpenDoor());
  }

  const kh::SearchSpots& spots_;
  room::Driven<kh::PointerDrag> drag{*this, keyToDoor(*this, &Zone::intersect, "CloseDoor", key,
                                                      [this] { return this->closeDoor.get(); }, [this] { keyTurned(); })};
};

// The origin-return key room (form A): a cover hides `key`; carried over the door it takes
// its in-lock picture (`keyChange`), turns and goes, and the door opens. Let go elsewhere
// it flies home. The room gives its covers.
class LockOnDoorRoom : public room::Room {
 public:
  kh::ObjRef key;
  kh::SpriteRef keyChange = nullptr;  // the key's picture once it sits in the lock

  void HidePlace(kh::SceneObject* t) { spots_.tap(*this, t, key.get()); }

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    room::Room::registerBase(c);
    c.field("key", &T::key);
    c.field("keyChange", &T::keyChange);
    c.handler("HidePlace", &T::HidePlace);
  }

 protected:
  explicit LockOnDoorRoom(const kh::SearchSpots& spots) : spots_(spots) {}
  void onWake() override { drag.takeOrigin(); }
  const kh::SearchSpots& spots() const { return spots_; }

 private:
  void keyTurned() {
    if (key) key->setActive(false);
    startRoutine(OpenDoor());
  }

  const kh::SearchSpots& spots_;
  room::Driven<kh::OriginReturnDrag> drag{*this, keyLocksOnDoor(*this, key, closeDoor, keyChange, [this] { keyTurned(); })};
};

}  // namespace key_room
