// What the key rooms share: the drag that carries the key onto the door (or its lock)
// and turns it there. The room keeps its own fields, handlers and door routine and
// hands this drag its zone's record and what happens when the key has turned.
#pragma once
#include <functional>
#include <string>

#include "mechanics/origin_return_drag.h"
#include "mechanics/pointer_drag.h"
#include "platform/content/sprite.h"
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

}  // namespace key_room
