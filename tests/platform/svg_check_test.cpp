// The gate before the SVG rasteriser: every picture of the game passes it, malformed files
// and the shapes the rasteriser mishandles do not, and a refused sprite is drawn as the
// missing-sprite fallback with one log line.
#include "platform/content/svg_check.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/debug_log.h"
#include "platform/render/sprite_cache.h"
#include "platform/render/sprite_raster.h"
#include "platform/render/svg_backdrop.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

// Binary mode hands over the bytes as they are on disk, with no line-end translation. A file that
// cannot be opened gives an empty string, which svgProblem refuses, so an unreadable picture fails
// the test below instead of slipping through.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SvgCheck, AcceptsEveryPictureOfTheGame) {
  int pictures = 0;
  // The walk goes into subfolders and throws if the folder does not exist, which gtest reports as
  // a failure. The extension is compared exactly, so a file ending in ".SVG" would be skipped.
  for (const auto& entry : fs::recursive_directory_iterator(KEYHOLE_CONTENT_DIR)) {
    if (entry.path().extension() != ".svg") continue;
    ++pictures;
    // An empty answer means accepted. Comparing with "" instead of testing empty() makes a failure
    // print the reason for the refusal.
    EXPECT_EQ(svgProblem(readText(entry.path())), "") << entry.path();
  }
  // The loop alone would pass on an empty folder, having checked nothing. This needs at least 501
  // pictures to have been found.
  EXPECT_GT(pictures, 500);
}

TEST(SvgCheck, RefusesMalformedFilesAndShapesTheRasteriserMishandles) {
  // The root is left open, so each row built on it must add its own closing tag, unless a missing
  // one is its point. The ~ in the raw string delimiters is needed in rows such as fill="url(#g)",
  // where a bracket followed by a quote would end a plain raw string.
  const std::string head = R"~(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)~";
  const std::string two = R"~(<stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/>)~";
  // The dashes are set on the group, so the 70 lines have them only by inheritance. A check that
  // counted just the shapes with their own stroke-dasharray would find none here.
  std::string manyDashed = R"~(<g stroke="#000" stroke-dasharray="4 4">)~";
  for (int i = 0; i < 70; ++i) manyDashed += R"~(<line x2="9"/>)~";
  manyDashed += "</g>";
  // Forty groups are opened and forty closed, so the tags balance once the row closes the root,
  // and depth is what is left to refuse.
  std::string deep = head;
  for (int i = 0; i < 40; ++i) deep += "<g>";
  for (int i = 0; i < 40; ++i) deep += "</g>";
  // Only whether a text is refused is compared, not why. A new refused row should therefore hold a
  // single fault, or it may pass because of a different rule from the one it names.
  struct Case {
    const char* what;
    // A std::string keeps its length, which the NUL row relies on: its zero byte goes in after 20
    // characters, inside the xmlns value, and the rest of the picture must still follow it.
    std::string text;
    bool accepted;
  } cases[] = {
      {"plain shapes, comments, a prolog", "<?xml version=\"1.0\"?><!-- art -->" + head +
                                               R"~(<g transform="translate(2 3) scale(0.5)"><rect x="1" width="4" height="4" rx="1"/>)~"
                                               R"~(<path d="M0 0L1e1 1.5-2zM3,4 a1 1 0 0 1 2 2"/></g><title>A &amp; B</title></svg>)~",
       true},
      {"a gradient of two stops", head + "<defs><linearGradient id=\"g\">" + two + "</linearGradient></defs>" +
                                      R"~(<rect width="40" height="40" fill="url(#g)"/></svg>)~",
       true},
      {"a gradient of one stop", head + R"~(<linearGradient id="g"><stop offset="0"/></linearGradient></svg>)~", false},
      {"a gradient without stops", head + R"~(<radialGradient id="g"/></svg>)~", false},
      {"a gradient never closed", head + "<linearGradient id=\"g\">" + two + "<rect width=\"4\" height=\"4\"/></svg>", false},
      {"stops taken from another gradient", head + "<linearGradient id=\"a\">" + two +
                                                R"~(</linearGradient><linearGradient id="b" xlink:href="#a"/></svg>)~",
       false},
      {"a stop outside a gradient", head + R"~(<stop offset="0"/></svg>)~", false},
      {"cut off in a tag", head + R"~(<rect width="4" height="4")~", false},
      {"cut off in a value", head + R"~(<rect width="4)~", false},
      {"the root not closed", head + R"~(<rect width="4" height="4"/>)~", false},
      {"tags crossed", head + R"~(<g><defs></g></defs></svg>)~", false},
      {"two roots", head + "</svg>" + head + "</svg>", false},
      {"an unknown element", head + R"~(<image href="x.png"/></svg>)~", false},
      {"an unknown attribute", head + R"~(<rect onload="x" width="4" height="4"/></svg>)~", false},
      {"an attribute twice", head + R"~(<rect width="4" width="5" height="4"/></svg>)~", false},
      {"an entity", "<!DOCTYPE svg [<!ENTITY a \"aaaa\">]>" + head + "</svg>", false},
      {"an unknown entity in text", head + "<title>&a;</title></svg>", false},
      {"a huge number", head + R"~(<rect width="4e30" height="4"/></svg>)~", false},
      {"not a number", head + R"~(<circle r="nan"/></svg>)~", false},
      {"letters in a path", head + R"~(<path d="M0 0 X 9"/></svg>)~", false},
      // The rasteriser reads a transform's arguments in full, also those not given.
      {"a turn without its angle", head + R"~(<g transform="rotate()"><rect width="4" height="4"/></g></svg>)~", false},
      {"a matrix of two numbers", head + R"~(<g transform="matrix(1 2)"/></svg>)~", false},
      {"a gradient moved by nothing", head + "<linearGradient id=\"g\" gradientTransform=\"translate()\">" + two +
                                          "</linearGradient></svg>",
       false},
      {"a negative width", head + R"~(<rect width="-5" height="4"/></svg>)~", false},
      {"dashes not in pairs", head + R"~(<line x2="9" stroke="#000" stroke-dasharray="1 2 3"/></svg>)~", false},
      {"a negative dash", head + R"~(<line x2="9" stroke="#000" stroke-dasharray="-3 2"/></svg>)~", false},
      {"a shape far larger than the picture", head + R"~(<ellipse rx="5000" ry="10" stroke="#000"/></svg>)~", false},
      {"far too many dashed shapes", head + manyDashed + "</svg>", false},
      {"dashes far finer than the picture", R"~(<svg viewBox="0 0 4000 4000"><line x2="9" stroke="#000" stroke-dasharray="1 1"/></svg>)~",
       false},
      {"points not in pairs", head + R"~(<polygon points="0 0 4 4 9" fill="#000"/></svg>)~", false},
      {"a picture of no size", R"~(<svg><rect width="4" height="4"/></svg>)~", false},
      {"a gap of nothing", head + R"~(<line x2="9" stroke="#000" stroke-dasharray="3 0"/></svg>)~", false},
      {"far out of the picture", R"~(<svg width="40" height="40" viewBox="0 999999 40 40"></svg>)~", false},
      {"a transform that flattens the picture", head + R"~(<g transform="scale(0 1)"/></svg>)~", false},
      {"a skew near a right angle", head + R"~(<g transform="skewX(89)"/></svg>)~", false},
      {"an unknown transform", head + R"~(<g transform="spin(3)"/></svg>)~", false},
      {"transforms in full", head + R"~(<g transform="rotate(5 1,2) matrix(1 0 0 1 0 0) skewX(3) scale(2)"/></svg>)~",
       true},
      {"a picture too large", R"~(<svg width="100000" height="40"></svg>)~", false},
      {"a viewBox of no size", R"~(<svg viewBox="0 0 0 40"></svg>)~", false},
      {"a sliver of a picture", R"~(<svg viewBox="0 0 100 0.25"></svg>)~", false},
      {"text outside text", head + "hello</svg>", false},
      {"nested far too deep", deep + "</svg>", false},
      {"a NUL byte, which ends the text the rasteriser reads", head.substr(0, 20) + std::string(1, '\0') + head.substr(20) + "</svg>",
       false},
      {"nothing", "", false},
  };
  for (const Case& c : cases) {
    const std::string problem = svgProblem(c.text);
    EXPECT_EQ(problem.empty(), c.accepted) << c.what << ": " << problem;
  }
}

// Files that crashed the game, froze the rasteriser, or made it read past its memory or
// numbers it never set.
const char* const kFaultFiles[] = {"unclosed_gradient.svg", "one_stop_gradient.svg", "inherited_one_stop.svg", "rotate_without_angle.svg",
                                   "negative_width_dashes.svg", "zero_gap_far_out.svg", "fine_dashes.svg",
                                   "cut_off.svg"};

// Each file is tried through both direct readers and then through the cache, and the log is read
// at the end. Clearing the log first keeps lines from earlier tests out of the count.
TEST(SvgCheck, AFaultyFileIsDrawnAsTheMissingSpriteWithOneLogLine) {
  DebugLog::global().setEcho(false);
  DebugLog::global().clear();
  // The renderer draws into this surface, so teardown runs backwards: the cache goes at the end of
  // the inner block, then the renderer, then the surface.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  {
    SpriteCache cache(sdl);
    // All the sprites are added before the first one is used, because a growing vector moves its
    // elements and would change their addresses.
    std::vector<Sprite> sprites;  // the cache knows a sprite by its address
    for (const char* name : kFaultFiles)
      sprites.push_back({name, std::string("Test/") + name, (fs::path(KEYHOLE_TEST_FIXTURES) / "svg" / name).string(),
                         {1080, 1920}, true, false});
    for (const Sprite& sprite : sprites) {
      const std::string& name = sprite.name;
      EXPECT_FALSE(readBackdrop(sprite.file).has_value()) << name;
      // The caller owns the returned surface. Freeing it is a no-op for the expected null, and
      // avoids a leak if the expectation fails, since EXPECT carries on.
      SDL_Surface* pixels = readSpritePixels(sprite, 64);
      EXPECT_EQ(pixels, nullptr) << name;
      SDL_FreeSurface(pixels);
      // Asking again in later frames shows that a refusal is remembered. Each file is requested
      // five times in all, twice directly and three times here, yet may leave one log line: 8 for
      // the 8 files, not 24 or 40.
      for (int frame = 0; frame < 3; ++frame) {
        cache.beginFrame();
        EXPECT_TRUE(cache.get(&sprite, 64, 64).placeholder) << name;
      }
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
  // This is a copy, taken before echo is switched back on. Echo is restored ahead of the ASSERT
  // below, which would leave the function at once and keep later tests silent.
  const std::vector<std::string> lines = DebugLog::global().lines();
  DebugLog::global().setEcho(true);
  // This has to be an ASSERT: the loop uses the line's index on kFaultFiles too, and extra lines
  // would take it past the end of that array.
  ASSERT_EQ(lines.size(), std::size(kFaultFiles));
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines are matched by position, so the files must be reported in the order of kFaultFiles.
    EXPECT_NE(lines[i].find(kFaultFiles[i]), std::string::npos) << lines[i];
    // Part of the message's wording is fixed here, so rewording it in the log means changing this
    // text as well.
    EXPECT_NE(lines[i].find("not a picture the game can draw"), std::string::npos) << lines[i];
  }
}

// The texts go to parseBackdrop directly, without a file. The first two gradients have no stops
// and the third has one; in all three the rectangle that uses the gradient sits inside it, as it
// was never closed.
TEST(SvgCheck, TheBackdropParserHoldsUpOnAGradientLeftOpen) {
  // Before the fix these read the first stop of an empty list.
  const std::string head = R"~(<svg width="100" height="200" viewBox="0 0 100 200">)~";
  // The braced list and its strings live until the loop ends, so holding each one by reference is
  // valid.
  for (const std::string& text : {
           head + R"~(<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><rect width="100" height="200" fill="url(#g)"/></svg>)~",
           head + R"~(<radialGradient id="g"><rect width="100" height="200" fill="url(#g)"/>)~",
           head + R"~(<linearGradient id="g" x2="0" y2="1"><stop offset="0"/><rect width="100" height="200" fill="url(#g)"/></svg>)~",
       })
    EXPECT_FALSE(parseBackdrop(text).has_value()) << text;
}

}  // namespace
}  // namespace kh
