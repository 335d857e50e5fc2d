// Turns a collider, given in its object's own units, into a Box2D body pose and shape in
// world units, and tests two placed shapes for overlap.
//
// The body takes the world position and rotation of the object's world matrix; what is left
// of the matrix (scale, the squash of a card flip, a mirror) is baked into the shape, so a
// box of size (w, h) on an object scaled by s becomes w*s by h*s.
#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/physics.h"

namespace kh {

struct BodyPose {
  b2Vec2 position{0, 0};
  float angle = 0;  // radians
  // Linear part of the world matrix with the rotation taken out (a, b, c, d as in Affine).
  float a = 1, b = 0, c = 0, d = 1;
  bool isFinite() const;
};

BodyPose poseFromMatrix(const Affine& m);
// Same shape scale within float noise: a rotation alone keeps the fixture.
bool sameShapeScale(const BodyPose& x, const BodyPose& y);

struct ColliderShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  bool isCircle = false;
  const b2Shape& shape() const {
    if (isCircle) return circle;
    return polygon;
  }
};

// False when the collider has no area (zero size or scale, bad numbers): it is then left
// out of the world, since Box2D cannot hold a degenerate shape.
bool buildShape(const Collider& collider, const BodyPose& pose, ColliderShape& out);

// True when the two placed shapes overlap or touch. Exact: Box2D's collision skin is not
// counted, so shapes a couple of pixels apart do not overlap.
bool shapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb);

}  // namespace kh
