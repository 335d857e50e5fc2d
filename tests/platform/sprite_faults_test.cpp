// Sprites that load but do not look as drawn: an SVG that rasterises to nothing, or uses
// features the rasteriser ignores, is logged once with its file; a good one says nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/content/svg_features.h"
#include "platform/core/debug_log.h"
#include "platform/render/sprite_cache.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

// Checks fault finding at two levels: ignoredSvgFeatures scans SVG text and returns the names of
// features it meets, and SpriteCache reports a faulty sprite to the global DebugLog when it is
// loaded. The first test feeds text straight in; the second writes small files to a temporary
// folder and asks two caches for them. The log is shared by the whole process, so that test clears
// it first and restores the echo afterwards.
TEST(SvgFeatures, FindsTheFeaturesTheRasteriserIgnores) {
  struct Case {
    const char* svg;
    std::vector<std::string> found;
  };
  // The element and the attribute of one feature give a single entry. Comments, id and class
  // values, longer names that merely contain a feature's name, and a tag cut off at the end give
  // none.
  const std::vector<Case> cases = {
      {R"x(<svg><rect width="4" height="4"/></svg>)x", {}},
      {R"x(<svg><clipPath id="c"><rect/></clipPath><g clip-path="url(#c)"/></svg>)x", {"clipPath"}},
      {R"x(<svg><g style="fill:red;clip-path:url(#c)"/></svg>)x", {"clipPath"}},
      {R"x(<svg><mask id="m"/><filter id="f"/><text x="1">Hi</text></svg>)x", {"mask", "filter", "text"}},
      {R"x(<svg><rect filter = "url(#f)"/></svg>)x", {"filter"}},
      {R"x(<svg><!-- <text>no</text> clip-path="x" --><rect id="mask" class="text"/></svg>)x", {}},
      {R"x(<svg><textPath/><masked/><rect data-filter-x="1"/></svg>)x", {}},
      {"<svg><text", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ignoredSvgFeatures(c.svg), c.found) << c.svg;
}

TEST(SpriteFaults, AnSvgThatDrawsNothingOrUsesIgnoredFeaturesIsLoggedOnceWithItsFile) {
  const fs::path dir = fs::temp_directory_path() / ("keyhole-sprites-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  auto svgSprite = [&](const std::string& name, const std::string& body) {
    const fs::path file = dir / (name + ".svg");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a cache reads it.
    std::ofstream(file) << R"x(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)x"
                        << body << "</svg>\n";
    return Sprite{name, "Test/" + name, file.string(), {40, 40}, true, false};
  };
  const Sprite good = svgSprite("Good", R"x(<rect width="40" height="40" fill="#c33"/>)x");
  const Sprite empty = svgSprite("Empty", R"x(<rect width="40" height="40" fill="none"/>)x");
  const Sprite clipped = svgSprite("Clipped", R"x(<clipPath id="c"><circle cx="20" cy="20" r="9"/></clipPath>)x"
                                              R"x(<rect width="40" height="40" fill="#3a5" clip-path="url(#c)"/>)x");

  DebugLog::global().setEcho(false);
  DebugLog::global().clear();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  // Each cache is destroyed at the end of its pass, while the renderer it was given still exists.
  for (int cacheNumber = 0; cacheNumber < 2; ++cacheNumber) {  // a second cache, as after a lost device
    SpriteCache cache(sdl);
    cache.beginFrame();
    for (const Sprite* s : {&good, &empty, &clipped}) {
      EXPECT_FALSE(cache.get(s, 40, 40).placeholder) << s->name << " loads";
      // Two caches at two sizes make four requests for each faulty sprite, yet one line each is
      // expected. What was already reported must therefore be remembered outside the cache.
      cache.get(s, 400, 400);  // a second raster size
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);

  const std::vector<std::string> lines = DebugLog::global().lines();
  // Restored before the assertion below, which leaves the test at once when it fails.
  DebugLog::global().setEcho(true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Sprite \"Test/Empty\" draws nothing (every pixel is transparent) (" + empty.file + ")");
  EXPECT_EQ(lines[1], "Sprite \"Test/Clipped\" uses SVG features that are not drawn (clipPath) (" + clipped.file + ")");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kh
