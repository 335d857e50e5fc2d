// Full-screen gradient backgrounds as triangles: which pictures qualify, that the colours
// follow the gradient, and that the game's own backgrounds look the same drawn either way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/render/renderer.h"
#include "platform/render/svg_backdrop.h"
#include "platform/scene/scene.h"
#include "tests/support/pixel_difference.h"

namespace kh {
namespace {

// Covers both ends of the backdrop path: parseBackdrop turning SVG text into coloured triangles or
// refusing it, and the renderer painting real content from those triangles. The parser tests build
// their input by wrapping a body in this 100 by 200 root, mostly with the shared gradient "g" in
// front. The content test rewrites a sprite's gradient coordinates, saves the result as a
// temporary file and draws that one file twice, with and without triangles. It then compares the
// two surfaces and the number of rasters each drawing needed.
std::string svg(const std::string& body) {
  return R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="200" viewBox="0 0 100 200">)~" + body +
         "</svg>";
}

// Red at the top to blue at the bottom, under the id "g" that the bodies refer to as url(#g). Its
// coordinates are fractions of the filled shape, not pixels.
const std::string kVertical =
    R"~(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff0000"/>)~"
    R"~(<stop offset="1" stop-color="#0000ff"/></linearGradient></defs>)~";

TEST(SvgBackdrop, WhichPicturesAreBackdrops) {
  struct Case {
    const char* what;
    std::string text;
    // Whether parseBackdrop should return a value. Most refusals differ from an accepted picture
    // in one point, so a failure names the rule that broke.
    bool backdrop;
  } cases[] = {
      {"vertical gradient with stripes", svg(kVertical + R"~(<rect width="100" height="200" fill="url(#g)"/>)~"
                                                        R"~(<g fill="#fff" opacity="0.05"><rect y="10" width="100" height="4"/></g>)~"),
       true},
      {"radial gradient, circles", svg(R"~(<defs><radialGradient id="r" cx="0.5" cy="0.4" r="0.7"><stop offset="0" stop-color="#333"/>)~"
                                       R"~(<stop offset="1" stop-color="#111"/></radialGradient></defs>)~"
                                       R"~(<rect width="100" height="200" fill="url(#r)"/><circle cx="50" cy="50" r="20" fill="#fff"/>)~"),
       true},
      {"opens with a flat colour", svg(R"~(<rect width="100" height="200" fill="#123456"/>)~"), false},
      {"gradient not over all of it", svg(kVertical + R"~(<rect width="100" height="100" fill="url(#g)"/>)~"), false},
      {"a path", svg(kVertical + R"~(<rect width="100" height="200" fill="url(#g)"/><path d="M0 0L10 10"/>)~"), false},
      {"a transform", svg(kVertical + R"~(<rect width="100" height="200" fill="url(#g)" transform="rotate(3)"/>)~"), false},
      {"rounded corners", svg(kVertical + R"~(<rect width="100" height="200" rx="8" fill="url(#g)"/>)~"), false},
      {"a stroke", svg(kVertical + R"~(<rect width="100" height="200" fill="url(#g)" stroke="#000"/>)~"), false},
      {"slanted gradient", svg(R"~(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f00"/>)~"
                               R"~(</linearGradient></defs><rect width="100" height="200" fill="url(#g)"/>)~"),
       false},
      {"radial centre outside", svg(R"~(<defs><radialGradient id="r" cx="1.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#f00"/>)~"
                                    R"~(</radialGradient></defs><rect width="100" height="200" fill="url(#r)"/>)~"),
       false},
      {"a shape past the edge", svg(kVertical + R"~(<rect width="100" height="200" fill="url(#g)"/><circle cx="0" cy="0" r="5"/>)~"),
       false},
      {"unknown gradient", svg(R"~(<rect width="100" height="200" fill="url(#nope)"/>)~"), false},
      {"cut off", svg(kVertical + R"~(<rect width="100" height="200" fill="url(#g)")~"), false},
      {"not an SVG", "hello", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parseBackdrop(c.text).has_value(), c.backdrop) << c.what;
}

TEST(SvgBackdrop, ColoursFollowTheGradient) {
  auto b = parseBackdrop(svg(kVertical + R"~(<rect width="100" height="200" fill="url(#g)"/>)~"));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->width, 100);
  EXPECT_EQ(b->height, 200);
  ASSERT_FALSE(b->triangles.empty());
  // Vertices come as a plain list, three to a triangle, with no index table.
  EXPECT_EQ(b->triangles.size() % 3, 0u);
  for (const BackdropVertex& v : b->triangles) {
    // The gradient spans the full height of 200, so y 50 gives t 0.25: red 0.75 and blue 0.25.
    float t = v.pos.y / 200;  // red at the top, blue at the bottom
    EXPECT_NEAR(v.color.r, 1 - t, 1e-4);
    EXPECT_NEAR(v.color.b, t, 1e-4);
  }
}

// The rasteriser reads unitless bounding-box gradient coordinates ("y2='1'") as pixels,
// squashing the gradient into the first row; as percentages it reads them right.
std::string withPercentages(const std::string& svg) {
  // The first pattern takes a whole opening gradient tag, the second one coordinate with its name
  // and number captured apart. The closing quote must follow the number directly, so a value
  // already written as a percentage does not match and stays as it is.
  static const std::regex tag("<(linear|radial)Gradient[^>]*>"), coord(R"~(\b(x1|y1|x2|y2|cx|cy|r)="([0-9.]+)")~");
  std::string out;
  // Marks how far the input has been copied. Each pass appends the text between the previous tag
  // and this one, so everything outside the gradient tags comes through unchanged.
  auto last = svg.cbegin();
  for (std::sregex_iterator it(svg.begin(), svg.end(), tag), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    std::string t = it->str();
    // Coordinates in user space are already in the picture's own units, and multiplying them by
    // 100 would move the gradient.
    if (t.find("userSpaceOnUse") == std::string::npos) {
      std::string fixed;
      auto from = t.cbegin();
      for (std::sregex_iterator c(t.begin(), t.end(), coord), e; c != e; ++c) {
        fixed.append(from, (*c)[0].first);
        // y2="1" becomes y2="100.000000%", and 0.5 becomes 50.000000%.
        fixed += (*c)[1].str() + "=\"" + std::to_string(std::stod((*c)[2].str()) * 100) + "%\"";
        from = (*c)[0].second;
      }
      // The part of the tag after its last coordinate, or the whole tag if none matched.
      fixed.append(from, t.cend());
      t = fixed;
    }
    out += t;
    last = (*it)[0].second;
  }
  // The rest after the last gradient; text with no gradient at all is returned whole.
  out.append(last, svg.cend());
  return out;
}

// The game's backgrounds drawn as triangles and as a raster, over black, in a 544 x 968 frame.
class ContentBackdrop : public ::testing::TestWithParam<const char*> {};

TEST_P(ContentBackdrop, LooksTheSameAsItsRaster) {
  DebugLog::global().setEcho(false);
  SpriteRef content = ContentLibrary::global().sprite(GetParam());
  ASSERT_FALSE(content->missing);
  std::ifstream in(content->file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A random number in the name keeps tests running at the same time from writing to each other's
  // file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("keyhole-backdrop-" + std::to_string(std::random_device{}()) + ".svg");
  std::ofstream(file) << withPercentages(text);
  // All other sprite settings stay as the content has them. Both drawings use the rewritten file,
  // so the coordinate fix cannot itself cause a difference between them.
  Sprite copy = *content;
  copy.file = file.string();
  // Points at the local copy, which is declared before the scene and so outlives everything that
  // draws it.
  SpriteRef sprite = &copy;
  Scene scene;
  SceneObject& canvas = scene.createObject("Canvas");
  // 1280 canvas units become 10 world units, so the 720 by 1280 background measures 5.625 by 10,
  // close to the shape of the frame.
  canvas.setLocalScale({10.0f / 1280, 10.0f / 1280, 1});
  SceneObject& background = scene.createObject("Background", &canvas);
  background.setSize({720, 1280});
  background.addImage().setSprite(sprite);

  constexpr int kW = 544, kH = 968;
  // Returns a surface the caller must free, and passes the raster count out through the reference.
  auto draw = [&](bool asRaster, size_t& rasters) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(s);
    {
      // The block ends the Renderer, and the sprite cache inside it, before the SDL renderer they
      // use is destroyed.
      Renderer r(sw, nullptr);
      // Recording that this sprite has no backdrop makes the renderer fall back to a raster. It
      // has to come before the draw, which would otherwise use triangles.
      if (asRaster) r.sprites().adoptBackdrop(sprite, std::nullopt);
      scene.camera().fitWindow(kW, kH);
      r.draw(scene);
      rasters = r.sprites().rasterCount();
    }
    SDL_DestroyRenderer(sw);
    return s;
  };
  size_t trianglesRasters = 0, rasterRasters = 0;
  SDL_Surface* triangles = draw(false, trianglesRasters);
  SDL_Surface* raster = draw(true, rasterRasters);
  EXPECT_EQ(trianglesRasters, 0u);  // drawn without a raster of the screen
  // Confirms that the second drawing really took the other route; without it, two identical
  // triangle drawings would pass the comparison.
  EXPECT_EQ(rasterRasters, 1u);

  // Alike at a glance: a few levels apart on average (the rasteriser draws an elliptical
  // radial gradient as a circle), and far apart only along the edges of shapes.
  const test::PixelDifference d = test::pixelDifference(triangles, raster);
  // Caps the single worst channel, which an average over the whole frame would hide.
  EXPECT_LE(d.worst, 48);
  EXPECT_LT(d.mean, 3.0);
  EXPECT_LT(d.far, 0.005) << "worst channel difference " << d.worst;
  SDL_FreeSurface(triangles);
  SDL_FreeSurface(raster);
  std::error_code ec;
  // With an error code, a failed removal does not throw and cannot fail a test whose checks have
  // passed.
  std::filesystem::remove(file, ec);
}

// Runs the comparison once for each content name, as a separate test, so a failure shows which
// picture differs.
INSTANTIATE_TEST_SUITE_P(Backgrounds, ContentBackdrop,
                         ::testing::Values("Shell/Background", "Levels/Level91/Wall", "Levels/Level11/Dark"));

}  // namespace
}  // namespace kh
