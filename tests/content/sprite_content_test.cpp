// Every SVG sprite of the game's content draws something, and draws all of itself: it uses
// none of the features the rasteriser ignores (a clipped cover would show unclipped).
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/content/svg_features.h"
#include "platform/render/sprite_cache.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

TEST(SpriteContent, EverySvgDrawsSomethingWithFeaturesTheGameDraws) {
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(KEYHOLE_CONTENT_DIR)) {
    if (entry.path().extension() != ".svg") continue;
    ++checked;
    const std::string file = entry.path().string();
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string svg(std::istreambuf_iterator<char>(in), {});
    std::string features;
    for (const std::string& f : ignoredSvgFeatures(svg)) features += " " + f;
    EXPECT_EQ(features, "") << file << " uses features that are not drawn; draw it without them";

    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raster = rw ? IMG_LoadSizedSVG_RW(rw, 64, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    EXPECT_NE(raster, nullptr) << file << " does not load: " << SDL_GetError();
    if (raster) {
      EXPECT_FALSE(SpriteCache::drawsNothing(raster)) << file << " draws nothing";
    }
    SDL_FreeSurface(raster);
  }
  EXPECT_GT(checked, 0);
}

// The rasteriser reads a gradient's plain-number coordinates as pixels even in the default
// bounding-box units, so x2="1" ends the gradient one pixel in and the shape shows only its
// last colour. In the game's art a gradient either says gradientUnits="userSpaceOnUse" or
// gives its bounding-box coordinates as percentages.
TEST(SpriteContent, GradientsGiveBoundingBoxCoordinatesAsPercentages) {
  const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
  const std::regex plainNumber(R"(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="\s*([0-9.]+)\s*")");
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(KEYHOLE_CONTENT_DIR))) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string svg(std::istreambuf_iterator<char>(in), {});
    for (std::sregex_iterator g(svg.begin(), svg.end(), gradient), end; g != end; ++g) {
      const std::string tag = g->str();
      ++checked;
      if (tag.find("userSpaceOnUse") != std::string::npos) continue;
      for (std::sregex_iterator a(tag.begin(), tag.end(), plainNumber); a != end; ++a)
        EXPECT_EQ(std::stof((*a)[2].str()), 0.0f)
            << entry.path().string() << ": " << (*a)[1].str() << "=\"" << (*a)[2].str()
            << "\" is read as pixels; write it as a percentage";
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace kh
