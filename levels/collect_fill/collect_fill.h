// What the collect-and-fill rooms share: loose items carried with the pointer drag; the
// moment one touches a place that accepts it, the drag ends (button still held), the item
// vanishes and the place shows it. Any other drop slides the item back in 0.1 s.
//
// A filled item is hidden; its record zone then forgets the place it touched, so the next
// item picked falls in only once it touches the place itself.
#pragma once
#include <functional>
#include <utility>

#include "mechanics/pointer_drag.h"
#include "platform/physics/physics.h"
#include "platform/scene/widgets.h"

namespace collect_fill {

// Fill tested in every frame while carrying: `filled` runs (item, place) as soon as the
// zone's record names a place that `accepts` the carried item.
inline kh::PointerDrag::Config fillWhileCarrying(kh::PointerDrag::PickTest canPick, const kh::ObjRef* zoneRecord,
                                                 kh::PointerDrag::Accepts accepts, kh::PointerDrag::Success filled) {
  kh::PointerDrag::Config c;
  c.canPick = std::move(canPick);
  c.target = kh::PointerDrag::TargetTest::Zone;
  c.zoneRecord = zoneRecord;
  c.accepts = std::move(accepts);
  c.onSuccess = std::move(filled);
  c.release = kh::PointerDrag::Release::SnapBack;
  return c;
}

inline bool colliderOn(const kh::SceneObject* o) { return o && o->collider() && o->collider()->enabled; }

inline void setColliderOn(kh::SceneObject* o, bool on) {
  if (o && o->collider()) o->collider()->enabled = on;
}

inline void setImageOn(kh::SceneObject* o, bool on) {
  if (o && o->image()) o->image()->setEnabled(on);
}

// True when no child of the group still has its box collider on (every place filled).
inline bool noneOpen(const kh::SceneObject* group) {
  if (!group) return false;
  for (size_t i = 0; i < group->childCount(); ++i)
    if (colliderOn(group->child(i))) return false;
  return true;
}

// The place picture at full strength: (255, 255, 255, 255) reads as opaque white.
inline void showFull(kh::SceneObject& place) {
  if (kh::Image* img = place.image()) {
    img->setEnabled(true);
    img->setColor({255, 255, 255, 255});
  }
}

}  // namespace collect_fill
