// Fuzz target: every reader of SVG text. The size reader, the feature scan and the backdrop
// parser take any bytes; what the backdrop parser accepts is filled into pixels; what our
// check lets through goes to SDL2_image's rasteriser, and what it refuses never does.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/content/sprite_header.h"
#include "platform/content/svg_check.h"
#include "platform/content/svg_features.h"
#include "platform/render/sprite_raster.h"
#include "platform/render/svg_backdrop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view svg(reinterpret_cast<const char*>(data), size);
  std::string problem;
  if (auto native = kh::svgSizeFromText(svg, &problem); !native && problem.empty()) std::abort();  // says why
  kh::ignoredSvgFeatures(svg);

  if (std::optional<kh::Backdrop> backdrop = kh::parseBackdrop(svg)) {
    if (backdrop->triangles.size() % 3 != 0) std::abort();
    SDL_FreeSurface(kh::rasteriseBackdrop(*backdrop, 48));
  }
  const bool accepted = kh::svgProblem(svg).empty();
  SDL_Surface* pixels = kh::rasteriseSvgText(svg, 48);
  if (pixels && !accepted) std::abort();  // the rasteriser saw a refused file
  SDL_FreeSurface(pixels);
  return 0;
}
