#include "platform/render/image_mesh.h"

#include <algorithm>
#include <cmath>

namespace kh {

namespace {

// A point given as fractions (0..1 across, 0..1 up) of the rectangle.
MeshVertex at(const LocalRect& r, float fx, float fy) {
  return {{r.x0 + fx * r.width(), r.y0 + fy * r.height()}, {fx, 1 - fy}};
}

// Where a ray from the centre at `deg` leaves the rectangle. The angle is measured in
// the rectangle's normalised square, so corners sit at 45 + 90k degrees.
MeshVertex edgePoint(const LocalRect& r, float deg) {
  float c = std::cos(toRadians(deg)), s = std::sin(toRadians(deg));
  float t = 1.0f / std::max(std::fabs(c), std::fabs(s));
  return at(r, (c * t + 1) * 0.5f, (s * t + 1) * 0.5f);
}

void radial(const LocalRect& r, const FillParams& f, std::vector<MeshVertex>& out) {
  // Origin 0 bottom, 1 right, 2 top, 3 left; clockwise runs towards smaller angles (y up).
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  float start = kStart[((f.origin % 4) + 4) % 4];
  float dir = f.clockwise ? -1.0f : 1.0f;
  float sweep = f.amount * 360.0f;
  // The boundary: the start point, the corners passed (every start lies mid-edge, so the
  // first corner is 45 degrees on), and the end point.
  std::vector<MeshVertex> rim{edgePoint(r, start)};
  for (float s = 45; s < sweep; s += 90) rim.push_back(edgePoint(r, start + dir * s));
  rim.push_back(edgePoint(r, start + dir * sweep));
  MeshVertex centre = at(r, 0.5f, 0.5f);
  for (size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {centre, rim[i], rim[i + 1]});
}

// The part from fraction fx0..fx1 across and fy0..fy1 up.
QuadPart part(const LocalRect& r, float fx0, float fy0, float fx1, float fy1) {
  return {{r.x0 + fx0 * r.width(), r.y0 + fy0 * r.height(), r.x0 + fx1 * r.width(), r.y0 + fy1 * r.height()},
          {fx0, 1 - fy1, fx1, 1 - fy0}};
}

}  // namespace

LocalRect fitAspect(LocalRect r, float aspect) {
  float w = r.width(), h = r.height();
  if (!(aspect > 0) || w == 0 || h == 0) return r;
  float cx = (r.x0 + r.x1) * 0.5f, cy = (r.y0 + r.y1) * 0.5f;
  if (std::fabs(w / h) > aspect) {
    float half = std::fabs(h) * aspect * 0.5f * (w < 0 ? -1 : 1);
    return {cx - half, r.y0, cx + half, r.y1};
  }
  float half = std::fabs(w) / aspect * 0.5f * (h < 0 ? -1 : 1);
  return {r.x0, cy - half, r.x1, cy + half};
}

FillShape imageFill(const LocalRect& r, const FillParams& fill, QuadPart& quad, std::vector<MeshVertex>& triangles) {
  float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (fill.method == FillMethod::None || amount >= 1.0f) {
    quad = part(r, 0, 0, 1, 1);
    return FillShape::Quad;
  }
  if (!(amount > 0)) return FillShape::Nothing;
  switch (fill.method) {
    case FillMethod::Horizontal:
      quad = fill.origin == 1 ? part(r, 1 - amount, 0, 1, 1) : part(r, 0, 0, amount, 1);
      return FillShape::Quad;
    case FillMethod::Vertical:
      quad = fill.origin == 1 ? part(r, 0, 1 - amount, 1, 1) : part(r, 0, 0, 1, amount);
      return FillShape::Quad;
    case FillMethod::Radial: {
      FillParams f = fill;
      f.amount = amount;
      triangles.clear();
      radial(r, f, triangles);
      return FillShape::Triangles;
    }
    case FillMethod::None: break;
  }
  return FillShape::Nothing;
}

void quadTriangles(const QuadPart& q, std::vector<MeshVertex>& out) {
  // Four triangles around the centre rather than two: SDL's software renderer turns a
  // two-triangle rectangle into a plain copy and loses a quarter turn of its texture.
  const LocalRect& r = q.rect;
  const UvRect& t = q.uv;
  MeshVertex bl{{r.x0, r.y0}, {t.u0, t.v1}}, br{{r.x1, r.y0}, {t.u1, t.v1}};
  MeshVertex tr{{r.x1, r.y1}, {t.u1, t.v0}}, tl{{r.x0, r.y1}, {t.u0, t.v0}};
  MeshVertex c{{(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f}, {(t.u0 + t.u1) * 0.5f, (t.v0 + t.v1) * 0.5f}};
  out.clear();
  out.insert(out.end(), {c, bl, br, c, br, tr, c, tr, tl, c, tl, bl});
}

}  // namespace kh
