// SceneBehaviour: the base of every script attached to a SceneObject.
//
// Hook order (one thread, called by the scene):
//   onWake      once, at the object's first activation (before its first onEnable)
//   onEnable    at every activation, before the show that caused it returns
//   onStart     once, in the frame loop before the behaviour's first onFrame
//   onFrame     every frame while shown
//   onDisable   at every deactivation, before the hide returns, and at removal
//   onDestroy   at removal (only if the behaviour ever woke)
// From the moment of removal a behaviour gets no hooks, and the tweens, routines and
// timers it started never act again.
#pragma once
#include <functional>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/scene/routine.h"
#include "platform/scene/tween.h"

namespace kh {

class Scene;
class SceneObject;

struct PointerEventData {
  Vec2 screenPos;
  Vec2 worldPos;
};

class SceneBehaviour {
 public:
  SceneBehaviour() = default;
  virtual ~SceneBehaviour() = default;
  SceneBehaviour(const SceneBehaviour&) = delete;
  SceneBehaviour& operator=(const SceneBehaviour&) = delete;

  SceneObject& object() const { return *object_; }
  Scene& scene() const;
  Handle<SceneBehaviour> ref() const { return Handle<SceneBehaviour>(anchor_.anchor()); }
  // Shown and not removed: the state in which hooks run.
  bool isLive() const;
  // The registered class name (set when made from content), for messages and lookups.
  const std::string& className() const { return className_; }

  virtual void onWake() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onZoneEnter(SceneObject& /*other*/) {}
  virtual void onZoneStay(SceneObject& /*other*/) {}
  virtual void onZoneExit(SceneObject& /*other*/) {}
  virtual void onPointerDown(const PointerEventData&) {}
  virtual void onPointerEnter(const PointerEventData&) {}
  virtual void onPointerUp(const PointerEventData&) {}

  // Starts a routine owned by this behaviour; it runs at once up to its first wait, and
  // ends when this behaviour is disabled or removed.
  RoutineId startRoutine(Routine routine);
  void stopAllRoutines();
  // Starts a tween or sequence owned by this behaviour; it ends silently when this
  // behaviour or the tween's target is removed.
  TweenId play(TweenSequence sequence);
  TweenId play(Tween tween) { return play(TweenSequence().append(std::move(tween))); }
  // One-shot timer: a sequence holding one interval, with the callback on completion.
  TweenId after(double seconds, std::function<void()> fn);

 private:
  friend class Scene;
  friend class SceneObject;
  friend class BehaviourFactoryAccess;
  SceneObject* object_ = nullptr;
  AnchorOwner anchor_{this};
  std::string className_;
  bool woken_ = false;
  bool started_ = false;
  bool enabled_ = false;   // between onEnable and onDisable
  bool removed_ = false;
  bool inFrameList_ = false;
};

using BehaviourRef = Handle<SceneBehaviour>;

}  // namespace kh
