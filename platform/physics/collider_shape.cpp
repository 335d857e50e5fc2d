#include "platform/physics/collider_shape.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

namespace kh {

namespace {

// Edges and widths below this are too thin for Box2D's hull builder.
constexpr float kMinExtent = b2_linearSlop;
// Shapes closer than this count as touching.
constexpr float kTouch = 1e-5f;

bool finite(float v) { return std::isfinite(v); }

b2Vec2 applyLinear(const BodyPose& p, float x, float y) { return {p.a * x + p.c * y, p.b * x + p.d * y}; }

}  // namespace

bool BodyPose::isFinite() const {
  return finite(position.x) && finite(position.y) && finite(angle) && finite(a) && finite(b) && finite(c) &&
         finite(d);
}

BodyPose poseFromMatrix(const Affine& m) {
  BodyPose p;
  p.position = {m.tx, m.ty};
  // The body turns with the object's x axis; when that axis has collapsed (a card seen edge
  // on) the y axis gives the turn instead.
  if (std::fabs(m.a) + std::fabs(m.b) > 1e-12f)
    p.angle = std::atan2(m.b, m.a);
  else
    p.angle = std::atan2(-m.c, m.d);
  float cs = std::cos(p.angle), sn = std::sin(p.angle);
  p.a = cs * m.a + sn * m.b;
  p.b = -sn * m.a + cs * m.b;
  p.c = cs * m.c + sn * m.d;
  p.d = -sn * m.c + cs * m.d;
  return p;
}

bool sameShapeScale(const BodyPose& x, const BodyPose& y) {
  auto close = [](float u, float v) { return std::fabs(u - v) <= 1e-5f * std::max({1.0f, std::fabs(u), std::fabs(v)}); };
  return close(x.a, y.a) && close(x.b, y.b) && close(x.c, y.c) && close(x.d, y.d);
}

bool buildShape(const Collider& collider, const BodyPose& pose, ColliderShape& out) {
  if (!pose.isFinite()) return false;
  b2Vec2 centre = applyLinear(pose, collider.offset.x, collider.offset.y);
  if (!finite(centre.x) || !finite(centre.y)) return false;

  if (collider.shape == Collider::Shape::Circle) {
    // A circle stays a circle: it takes the larger of the two axis scales.
    float sx = std::hypot(pose.a, pose.b), sy = std::hypot(pose.c, pose.d);
    float r = std::fabs(collider.radius) * std::max(sx, sy);
    if (!finite(r) || r < kMinExtent) return false;
    out.isCircle = true;
    out.circle.m_p = centre;
    out.circle.m_radius = r;
    return true;
  }

  float hw = std::fabs(collider.size.x) * 0.5f, hh = std::fabs(collider.size.y) * 0.5f;
  b2Vec2 ex = applyLinear(pose, 2 * hw, 0), ey = applyLinear(pose, 0, 2 * hh);
  float lx = ex.Length(), ly = ey.Length();
  float area = std::fabs(b2Cross(ex, ey));
  if (!finite(area) || std::min(lx, ly) < kMinExtent || area / std::max(lx, ly) < kMinExtent) return false;
  b2Vec2 corners[4] = {
      centre + applyLinear(pose, -hw, -hh),
      centre + applyLinear(pose, hw, -hh),
      centre + applyLinear(pose, hw, hh),
      centre + applyLinear(pose, -hw, hh),
  };
  out.isCircle = false;
  out.polygon.Set(corners, 4);  // builds the hull, so a mirrored box winds the right way
  return true;
}

bool shapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA.Set(&a, 0);
  in.proxyB.Set(&b, 0);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = false;  // distance between the cores; circle radii are added below, polygon skins never
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput result;
  b2Distance(&result, &cache, &in);
  float ra = a.GetType() == b2Shape::e_circle ? a.m_radius : 0.0f;
  float rb = b.GetType() == b2Shape::e_circle ? b.m_radius : 0.0f;
  return result.distance < ra + rb + kTouch;
}

}  // namespace kh
