#include "platform/scene/behaviour.h"

#include "platform/scene/scene.h"

namespace kh {

Scene& SceneBehaviour::scene() const { return object_->scene(); }

bool SceneBehaviour::isLive() const {
  return !removed_ && enabled_ && object_ && object_->activeInHierarchy() && !object_->isDestroyed();
}

RoutineId SceneBehaviour::startRoutine(Routine routine) {
  // A behaviour that is not shown starts nothing (its routines would end at once anyway).
  // Shown is enough: onWake runs before the behaviour counts as enabled.
  if (removed_ || !object_ || !object_->activeInHierarchy() || object_->isDestroyed()) return 0;
  return scene().routines().start(ref(), std::move(routine), scene().time());
}

void SceneBehaviour::stopAllRoutines() { scene().routines().stopOwnedBy(this); }

TweenId SceneBehaviour::play(TweenSequence sequence) {
  if (removed_) return 0;
  return scene().tweens().start(ref(), std::move(sequence), scene().time());
}

TweenId SceneBehaviour::after(double seconds, std::function<void()> fn) {
  return play(TweenSequence().appendInterval(seconds).onComplete(std::move(fn)));
}

}  // namespace kh
