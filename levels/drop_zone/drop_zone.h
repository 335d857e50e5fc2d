// What the drop-zone rooms share: the origin-return drag set up for their one draggable
// object, and the lock turn that ends the key rooms among them (levels 15, 19 and 25).
// The room keeps its own fields, handlers, zone subscription and door routine.
#pragma once
#include <functional>
#include <string>

#include "mechanics/origin_return_drag.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"

namespace drop_zone {

inline kh::OriginReturnDrag::Config dragOf(kh::OriginReturnDrag::Form form, const kh::ObjRef& draggable,
                                           std::string name) {
  kh::OriginReturnDrag::Config c;
  c.form = form;
  c.draggable = &draggable;
  c.draggableName = std::move(name);
  return c;
}

// The key turns in the lock: the carried key is dropped and hidden, its in-lock picture
// rocks to -10, back through 330 degrees to 20, and to 0 (0.9 s), then `turned` runs.
inline void lockTurn(kh::SceneBehaviour& room, kh::OriginReturnDrag& drag, const kh::ObjRef& key,
                     const kh::ObjRef& keyAnimate, std::function<void()> turned) {
  drag.dropCarried();
  if (kh::SceneObject* k = key.get()) k->setActive(false);
  kh::SceneObject* turning = keyAnimate.get();
  if (!turning) return;
  turning->setActive(true);
  kh::ObjRef shown = keyAnimate;
  room.play(kh::TweenSequence()
                .append(kh::Tween::rotate(*turning, {0, 0, -10}, 0.3))
                .append(kh::Tween::rotate(*turning, {0, 0, 20}, 0.3, kh::RotateMode::Direct))
                .append(kh::Tween::rotate(*turning, {0, 0, 0}, 0.3, kh::RotateMode::Direct))
                .onComplete([shown, turned = std::move(turned)] {
                  if (kh::SceneObject* o = shown.get()) o->setActive(false);
                  turned();
                }));
}

}  // namespace drop_zone
