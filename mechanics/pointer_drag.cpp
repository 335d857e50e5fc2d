/*
 * Runs a pointer drag whose rules come from config_: what may be picked, what counts as the target
 * and what a release does. frame() goes through query, pick, target test, follow and release in
 * that order, sharing the carried object in move, so a press can pick an object and test it in the
 * same frame. The static helpers build tests for the config and play a key-turning animation.
 */
#include "mechanics/pointer_drag.h"

#include <algorithm>

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/tween.h"

namespace kh {

Vec2 PointerDrag::pointerPoint() const {
  Scene& scene = owner_.scene();
  return scene.camera().screenToWorld(scene.input().pointerPosition());
}

void PointerDrag::frame() {
  Scene& scene = owner_.scene();
  const Input& input = scene.input();

  // 1-2. Pointer point and what lies under it.
  const Vec2 p = pointerPoint();
  const SceneObject* ignore = config_.ignoreCarriedInQuery ? move.get() : nullptr;
  SceneObject* hit = scene.physics().pointQuery(p, ignore);
  if (hit && config_.onQueryHit) config_.onQueryHit(*hit);

  // The pointer test picks and tests only over a collider.
  const bool pickAndTest = config_.target != TargetTest::Pointer || hit;

  // 3. Pick.
  if (pickAndTest && hit && input.pointerDown() && config_.canPick && config_.canPick(*hit)) {
    // Taken before the object starts to follow, since releaseStep() flies it back here. Without
    // recordPickPosition, previousPos keeps the value it had.
    if (config_.recordPickPosition) previousPos = hit->position();
    move = hit->ref();
    playSound(sound::kPickUp);
    if (config_.onPick) config_.onPick(*hit);
  }

  // 4. Target test.
  if (pickAndTest && move && config_.accepts) {
    // touchedBy, when set, is used in place of zoneRecord; with neither, a zone test accepts
    // nothing.
    SceneObject* touched = nullptr;
    if (config_.target == TargetTest::Zone && config_.touchedBy) touched = config_.touchedBy(*move);
    else if (config_.target == TargetTest::Zone && config_.zoneRecord) touched = config_.zoneRecord->get();
    // On the frame of the pick, hit is the picked object itself, so accepts may be asked about an
    // object touching itself.
    if (config_.target == TargetTest::Pointer) touched = hit;
    if (touched && config_.accepts(*move, *touched)) {
      SceneObject* carried = move.get();
      move = {};
      // The count is compared around onSuccess: 7 before and 8 after means the room asked for its
      // own sound, so kSnap is left out; 7 and 7 plays it.
      const uint64_t asked = soundsAsked();
      if (config_.onSuccess) config_.onSuccess(*carried, *touched);
      if (soundsAsked() == asked) playSound(sound::kSnap);  // a success without a sound of its own
    }
  }

  // 5. Follow.
  if (SceneObject* carried = move.get(); carried && config_.follow && input.pointerHeld())
    carried->setPosition({p.x, p.y, 0});

  // 6. Release.
  if (SceneObject* carried = move.get(); carried && input.pointerUp() && config_.release != Release::None) {
    // Under Release::None this is not reached: the object stays in move after the pointer goes up,
    // and follows again at the next hold if follow is set.
    move = {};
    if (config_.onRelease && config_.onRelease(*carried)) playSound(sound::kSnap);  // the room placed it
    else releaseStep(*carried);
  }
}

// SnapBack leaves the collider as it is during the flight; the guarded form turns it off. When
// guardedSlides says no, the object stays where it was let go, without a sound.
void PointerDrag::releaseStep(SceneObject& carried) {
  if (config_.release == Release::SnapBack) {
    playSound(sound::kDrop);
    owner_.play(Tween::move(carried, previousPos, kSnapBack));
    return;
  }
  // Guarded: the object cannot be picked, and touches nothing, until it is back.
  if (config_.guardedSlides && !config_.guardedSlides(carried)) return;
  playSound(sound::kDrop);
  if (carried.collider()) carried.collider()->enabled = false;
  ObjRef back = carried.ref();
  owner_.play(TweenSequence().append(Tween::move(carried, previousPos, kGuardedSnapBack)).onComplete([back] {
    if (SceneObject* o = back.get(); o && o->collider()) o->collider()->enabled = true;
  }));
}

PointerDrag::PickTest PointerDrag::named(std::string name) {
  return [name = std::move(name)](const SceneObject& o) { return o.name() == name; };
}

PointerDrag::PickTest PointerDrag::namedAnyOf(std::vector<std::string> names) {
  return [names = std::move(names)](const SceneObject& o) {
    return std::find(names.begin(), names.end(), o.name()) != names.end();
  };
}

PointerDrag::PickTest PointerDrag::anyObject() {
  return [](const SceneObject&) { return true; };
}

PointerDrag::Accepts PointerDrag::touchedNamed(std::string name) {
  return [name = std::move(name)](const SceneObject&, const SceneObject& touched) { return touched.name() == name; };
}

PointerDrag::Accepts PointerDrag::touchedAnything() {
  return [](const SceneObject&, const SceneObject&) { return true; };
}

namespace {
TweenSequence turnSequence(SceneObject& key) {
  return TweenSequence()
      .append(Tween::rotate(key, {0, 0, 20}, 0.2))
      .append(Tween::rotate(key, {0, 0, -20}, 0.2))
      .append(Tween::rotate(key, {0, 0, 0}, 0.1));
}
}  // namespace

void PointerDrag::keyTurn(SceneBehaviour& owner, SceneObject& key, Vec3 target, std::function<void()> done) {
  owner.play(Tween::move(key, target, 0.3));
  keyTurnInPlace(owner, key, std::move(done));
}

void PointerDrag::keyTurnInPlace(SceneBehaviour& owner, SceneObject& key, std::function<void()> done) {
  playSound(sound::kKeyTurn);
  owner.play(turnSequence(key).onComplete([done = std::move(done)] {
    playSound(sound::kUnlock);  // the turn ends in the lock's click
    if (done) done();
  }));
}

}  // namespace kh
