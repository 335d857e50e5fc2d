// Full-screen gradient backgrounds drawn as coloured triangles instead of a raster the
// size of the screen (which costs milliseconds to rasterise and megabytes to keep).
//
// A backdrop is an SVG whose first shape is a rectangle covering the whole picture,
// filled with a linear gradient (vertical or horizontal) or a radial one, followed only by
// plain rectangles and circles with solid or gradient fills, in groups with fill and
// opacity. Anything else in the file (paths, strokes, transforms, rounded corners, styles,
// text) leaves the sprite to the rasteriser. Colours follow the gradient exactly along it;
// edges are not antialiased, which on a background is not seen.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/widgets.h"

namespace kh {

struct BackdropVertex {
  Vec2 pos;  // in the SVG's own units, y down
  Color color;
};

struct Backdrop {
  float x = 0, y = 0, width = 0, height = 0;  // the picture's viewBox
  std::vector<BackdropVertex> triangles;      // three vertices a triangle, drawn in order
};

// The backdrop an SVG text draws, or nothing when it is not one.
std::optional<Backdrop> parseBackdrop(std::string_view svg);
// The same for a file; nothing when it cannot be read.
std::optional<Backdrop> readBackdrop(const std::string& file);

}  // namespace kh
