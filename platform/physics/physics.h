// 2D physics over Box2D: colliders that follow their objects, trigger overlaps reported
// to behaviours, dynamic bodies, and the point query.
//
// Rules:
// - A collider exists in the world while its object is shown and its enabled flag is set.
// - Overlaps are reported between two colliders when at least one is a trigger: enter once,
//   stay at every physics step, exit when they part or one of them goes (the removed side
//   gets no hook). Hooks go to the live behaviours of both objects, in the order they were
//   added. In a step, enters and stays come first (pairs in tracking order), then exits.
//   A hidden or disabled collider's exits come with the next step; a removed object's
//   partners get theirs at once, during the removal. A disabled collider's own behaviours,
//   still live, hear the exit too. Touching counts as overlapping; Box2D's skin does not.
// - Dynamic bodies take their RigidBody::velocity at each step and are stopped by solid
//   (non-trigger) colliders; their objects follow the bodies, and moving such an object
//   puts its body there. After each step RigidBody::velocity holds the body's velocity.
// - pointQuery returns the topmost collider (last in drawing order) that contains the
//   point, optionally leaving one object (and its subtree) out, e.g. the carried object.
#pragma once
#include <memory>

#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace kh {

struct Collider {
  enum class Shape { Box, Circle };
  Shape shape = Shape::Box;
  Vec2 size{100, 100};  // box size in the object's own units
  Vec2 offset{0, 0};    // centre relative to the object's position, own units
  float radius = 50;    // circle radius, own units
  bool isTrigger = false;
  bool enabled = true;
};

struct RigidBody {
  enum class Type { Static, Kinematic, Dynamic };
  Type type = Type::Dynamic;
  Vec2 velocity{0, 0};  // world units per second; set by the game every frame
  float gravityScale = 0;
  bool fixedRotation = true;
};

class Scene;

class Physics {
 public:
  explicit Physics(Scene& scene);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // One fixed step: sync colliders with their objects, simulate, dispatch overlap hooks.
  void step(float dt);
  // The collider containing the world point, or none. Syncs moved objects first.
  SceneObject* pointQuery(Vec2 worldPoint, const SceneObject* ignore = nullptr);
  // Told by the scene when an object with a collider is shown, hidden or removed.
  void track(SceneObject& obj);
  void untrack(SceneObject& obj);
  size_t trackedCount() const;
  // A body moved in the last step, or the game gave one a new velocity since: a frame
  // loop keeps stepping while one rolls (setting a velocity changes nothing else the
  // loop sees).
  bool bodiesMoving() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kh
