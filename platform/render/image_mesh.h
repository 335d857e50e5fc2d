// The shape that draws an image in its object's own units: the whole rectangle, or the
// part that its fill amount shows (a cropped rectangle for horizontal and vertical fills,
// a fan of triangles around the centre for radial ones), with texture coordinates
// ((0,0) is the sprite's top-left). Pure geometry, no SDL: the renderer maps it to the screen.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/widgets.h"

namespace kh {

struct LocalRect {
  float x0, y0, x1, y1;  // y up: y0 is the bottom edge
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
};

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top of the texture
};

// A rectangle of the object and the part of the texture drawn on it.
struct QuadPart {
  LocalRect rect;
  UvRect uv;
};

struct MeshVertex {
  Vec2 pos;  // object units
  Vec2 uv;
};

struct FillParams {
  FillMethod method = FillMethod::None;
  float amount = 1;  // 0..1
  int origin = 0;    // as Image::fillOrigin
  bool clockwise = true;
};

// The largest rectangle of the given aspect (width / height) centred in r.
LocalRect fitAspect(LocalRect r, float aspect);

enum class FillShape { Nothing, Quad, Triangles };
// What of r the fill shows: nothing, one quad (filled in `quad`), or a triangle list
// (three vertices per triangle, filled in `triangles`).
FillShape imageFill(const LocalRect& r, const FillParams& fill, QuadPart& quad, std::vector<MeshVertex>& triangles);

// A quad as four triangles around its centre (a triangle list).
void quadTriangles(const QuadPart& q, std::vector<MeshVertex>& out);

}  // namespace kh
