// The gate an SVG passes before the rasteriser sees it: well-formed XML of the elements and
// attributes the game's art uses, numbers of sane size, and no shape the rasteriser is
// known to mishandle (a gradient with fewer than two stops makes it read past its block).
// A file refused here is drawn as the missing-sprite fallback instead.
#pragma once
#include <string>
#include <string_view>

namespace kh {

// Far above any sprite of the game (the largest is about 22 KB).
inline constexpr size_t kMaxSvgBytes = 1 << 20;

// Empty when the rasteriser may read `svg`, else why not, in a few words for the log.
std::string svgProblem(std::string_view svg);

}  // namespace kh
