// The SVG features the sprite rasteriser ignores: a sprite that uses them is drawn without
// them (a clipped shape unclipped, a label missing), so the content check rejects them and
// the game logs them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kh {

// The ignored features `svg` uses, each named once in the order found ("clipPath",
// "mask", "filter", "text"); empty when it uses none. Comments do not count.
std::vector<std::string> ignoredSvgFeatures(std::string_view svg);

}  // namespace kh
