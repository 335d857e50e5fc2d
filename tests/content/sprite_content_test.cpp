// Every SVG sprite of the game's content draws something, and draws all of itself: it uses
// none of the features the rasteriser ignores (a clipped cover would show unclipped).
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

}  // namespace
}  // namespace kh
