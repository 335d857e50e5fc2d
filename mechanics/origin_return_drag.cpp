/*
 * Carries one object under the pointer and tweens it back to its stored start position on release.
 * frame() is the driver: it queries the collider under the pointer, then picks, tests, follows and
 * releases, with `move` as the shared state that tells whether a drag is on. takeOrigin() must run
 * before the first return, because sendHome() flies to whatever originPos holds.
 */
#include "mechanics/origin_return_drag.h"

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/tween.h"

namespace kh {

namespace {
void setColliderEnabled(SceneObject* o, bool on) {
  if (o && o->collider()) o->collider()->enabled = on;
}
}  // namespace

// Without a draggable, the earlier originPos is kept.
void OriginReturnDrag::takeOrigin() {
  SceneObject* d = draggable();
  if (!d) return;
  if (config_.form == Form::A) {
    Vec3 w = d->position();
    originPos = {w.x, w.y, 0};
  } else {
    originPos = d->localPosition();
  }
}

void OriginReturnDrag::frame() {
  Scene& scene = owner_.scene();
  const Input& input = scene.input();

  // 1-2. Pointer point, and the collider under it apart from what is carried.
  const Vec2 p = scene.camera().screenToWorld(input.pointerPosition());
  SceneObject* hit = scene.physics().pointQuery(p, move.get());

  // 3. Pick.
  if (hit && input.pointerDown()) pick(hit);

  // 4. The room's test while carrying.
  if (hit && move && !config_.pointerTargetName.empty() && hit->name() == config_.pointerTargetName) {
    // The pointer is saved before `move` is cleared because the callback still needs the object.
    // The drag has already ended when the callback runs, and the follow and release steps below
    // read `move` again and find none.
    SceneObject* carried = move.get();
    setColliderEnabled(carried, false);
    move = {};
    if (config_.onPointerTarget) config_.onPointerTarget(*carried);
  }
  if (config_.whileCarrying) config_.whileCarrying(hit);

  // 5. Follow.
  if (SceneObject* carried = move.get(); carried && input.pointerHeld()) carried->setPosition({p.x, p.y, 0});

  // 6. Release.
  if (SceneObject* carried = move.get(); carried && input.pointerUp()) release(*carried);
}

// Needs both the name and the identity to match, so a different object sharing the name is
// refused.
bool OriginReturnDrag::picks(const SceneObject& o) const {
  if (o.name() == config_.draggableName && draggable() == &o) return true;
  for (const ExtraPick& extra : config_.extraPicks)
    if (o.name() == extra.name && extra.object && extra.object->get() == &o) return true;
  return false;
}

void OriginReturnDrag::pick(SceneObject* hit) {
  // Remembered so that the pick-up sound plays only when the press changes what is carried.
  const ObjRef before = move;
  if (hit->name() == config_.draggableName) {
    if (SceneObject* d = draggable()) move = d->ref();
  } else {
    // There is no early exit, so if several entries share the name, the last one that is set wins.
    for (const ExtraPick& extra : config_.extraPicks)
      if (hit->name() == extra.name && extra.object && extra.object->get()) move = *extra.object;
  }
  if (move && move != before) playSound(sound::kPickUp);
  // B2 draws whatever is carried on top, also when this press took nothing new.
  if (config_.form == Form::B2)
    if (SceneObject* carried = move.get()) carried->setAsLastSibling();
}

void OriginReturnDrag::release(SceneObject& carried) {
  SceneObject* home = draggable();
  // Cleared before the early return below, so an extra pickable stays where it was let go and the
  // drag still ends.
  move = {};
  // B2 sends only the draggable itself home; A and B1 always send it.
  if (config_.form == Form::B2 && (!home || carried.name() != home->name())) return;
  sendHome();
}

void OriginReturnDrag::sendHome() {
  SceneObject* d = draggable();
  if (!d) return;
  playSound(sound::kDrop);
  setColliderEnabled(d, false);
  Tween flight = config_.form == Form::A ? Tween::move(*d, {originPos.x, originPos.y, 0}, kReturn)
                                         : Tween::moveLocal(*d, originPos, kReturn);
  // The callback captures a reference object and resolves it when the flight ends, and the helper
  // skips an object that is gone by then.
  ObjRef back = d->ref();
  owner_.play(TweenSequence().append(flight).onComplete([back] { setColliderEnabled(back.get(), true); }));
}

// Starts no flight and leaves the collider off; a later sendHome() turns the draggable's back on
// when it lands.
void OriginReturnDrag::dropCarried() {
  if (SceneObject* carried = move.get()) {
    setColliderEnabled(carried, false);
    move = {};
  }
}

}  // namespace kh
