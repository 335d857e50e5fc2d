// What the tilt-ball rooms share: the tilt step that rolls the ball and the reach of the
// goal. Every frame the ball's velocity is set from the accelerometer, (a.x, a.y) times the
// room's speed; z is not used. The walls of the template stop the ball through physics;
// the goal is a trigger whose zone raises Complete when the ball enters it.
#pragma once
#include "platform/core/math.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace tilt_ball {

// World units per second for each g of tilt, the same in every tilt-ball room.
constexpr float kSpeed = 40;

// Replaces the ball's velocity with the one the reading asks for. A ball without a rigid
// body (a broken template) is left alone.
inline void roll(const kh::ObjRef& ball, kh::Vec3 reading, float speed) {
  kh::SceneObject* b = ball.get();
  if (!b || !b->rigidBody()) return;
  b->rigidBody()->velocity = {reading.x * speed, reading.y * speed};
}

// True when the close-up holding the ball is shown by its own flag.
inline bool shown(const kh::ObjRef& screen) { return screen && screen->activeSelf(); }

// Puts the ball back at the world origin, where each close-up starts it, and at rest: the
// velocity of the last tilt would otherwise carry it off centre in the next step.
inline void toOrigin(const kh::ObjRef& ball) {
  kh::SceneObject* b = ball.get();
  if (!b) return;
  b->setPosition({0, 0, 0});
  if (b->rigidBody()) b->rigidBody()->velocity = {0, 0};
}

}  // namespace tilt_ball
