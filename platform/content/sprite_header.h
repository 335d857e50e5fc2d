// Native sizes of sprite files, read from their headers only: the width and height (or
// viewBox) of an SVG's root element, the IHDR chunk of a PNG. No image is decoded.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace kh {

// The size in pixels, or none with the reason in *problem.
std::optional<Vec2> readSvgSize(const std::filesystem::path& file, std::string* problem);
std::optional<Vec2> readPngSize(const std::filesystem::path& file, std::string* problem);

// The same, on bytes already read (the start of the file).
std::optional<Vec2> svgSizeFromText(std::string_view head, std::string* problem);
std::optional<Vec2> pngSizeFromBytes(std::string_view head, std::string* problem);

}  // namespace kh
