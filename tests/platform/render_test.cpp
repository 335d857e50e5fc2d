// Tests of the drawing layer: scenes built in code, drawn offscreen by the software
// renderer, checked by the colours at known screen points (no stored images); the sprite
// and text caches; font lookup; SDL input; the window loop on SDL's dummy video driver.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/debug_log.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/sdl_input.h"
#include "platform/render/sprite_cache.h"
#include "platform/render/window.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/pointer_dispatch.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"

namespace kh {
namespace {

// The macro is not defined in this file, so the build must supply it as a string holding the
// fixtures directory.
const std::string kFixtures = std::string(KEYHOLE_TEST_FIXTURES) + "/render/";

struct Rgb {
  int r, g, b;
};
// The colour of the background box in bytes: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153.
constexpr Rgb kBackground{51, 102, 153};  // (0.2, 0.4, 0.6)
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};
constexpr Rgb kMagenta{255, 0, 255};

// The pitch is the row length in bytes, which can exceed the width, and dividing by 4 gives
// pixels. This needs a surface of 32 bits a pixel and a point that lies on it; neither is checked.
// The alpha is dropped.
Rgb pixel(SDL_Surface* s, int x, int y) {
  Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
  return {r, g, b};
}

// Allows a difference in each channel, ends included, since blending and smoothing round a little.
// Tests pass a wider tolerance for text edges and the placeholder.
bool near(Rgb a, Rgb b, int tolerance = 10) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string str(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The loop makes the macro one statement, so it works after a for without braces. The preprocessor
// splits arguments at commas inside braces, so a colour written out must stand in parentheses, as
// in (Rgb{255, 255, 0}).
#define EXPECT_PIXEL(surface, x, y, want)                                                          \
  do {                                                                                             \
    Rgb got_ = pixel(surface, x, y);                                                               \
    EXPECT_TRUE(near(got_, want)) << "at (" << (x) << "," << (y) << ") got " << str(got_) << " want " \
                                  << str(want);                                                    \
  } while (0)

// Fonts for the whole test run (TTF_Init is counted and never undone here).
Fonts* testFonts() {
  // The initialiser runs once, on the first call, and its result is kept, failure included. Tests
  // that need text assert that the pointer is not null; the others pass it on as it is. The object
  // is not deleted.
  static Fonts* fonts = [] {
    if (TTF_Init() != 0) return static_cast<Fonts*>(nullptr);
    FontPaths paths;
    if (!findFonts(paths).empty()) return static_cast<Fonts*>(nullptr);
    auto* f = new Fonts;
    if (!f->open(paths).empty()) return static_cast<Fonts*>(nullptr);
    return f;
  }();
  return fonts;
}

// The resource path is what the placeholder test looks for in the log, so the names must differ
// between sprites. The native size gives the 2:1 shape that the cache and aspect tests count on.
Sprite svgSprite(const std::string& name) {
  Sprite s;
  s.name = name;
  s.resourcePath = "Test/" + name;
  s.file = kFixtures + "two_tone.svg";
  s.nativeSize = {40, 20};
  s.isSvg = true;
  return s;
}

// 40 x 20: green top-left, blue top-right, red bottom-left, yellow bottom-right.
Sprite quadrantSprite(const std::string& name) {
  Sprite s = svgSprite(name);
  s.file = kFixtures + "quadrants.svg";
  return s;
}
constexpr Rgb kYellow{255, 255, 0};

// A scene with the interface canvas (720 x 1280 reference pixels, origin at the centre,
// y up) and a full-screen background. Screen point of canvas (x, y): (360 + x, 640 - y).
class RenderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &scene.createObject("Canvas");
    // Scales the canvas so that 1280 units are 10 world units high. Drawn 1280 pixels high, one
    // canvas unit is then one pixel, which is why the tests can give sizes and probe points in the
    // same numbers.
    canvas->setLocalScale({10.0f / 1280, 10.0f / 1280, 1});
    box("Background", {0, 0}, {720, 1280}, {0.2f, 0.4f, 0.6f, 1});
  }

  // The centre is relative to the parent, or to the canvas when none is given. Each box gets an
  // image, so tests may call image() on it without a check.
  SceneObject& box(const char* name, Vec2 centre, Vec2 size, Color c, SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent ? parent : canvas);
    o.setLocalPosition({centre.x, centre.y, 0});
    o.setSize(size);
    o.addImage().setColor(c);
    return o;
  }

  // Reports a failed draw with its message but still returns the null surface, so callers assert
  // on the result before they read pixels.
  SurfacePtr draw(int w = 720, int h = 1280) {
    std::string error;
    SurfacePtr s = renderToSurface(scene, w, h, testFonts(), &error);
    EXPECT_TRUE(s) << error;
    return s;
  }

  Scene scene;
  SceneObject* canvas = nullptr;
  // Images are given the address of these sprites, so they are members and live through every draw
  // of the test.
  Sprite twoTone = svgSprite("TwoTone");
  Sprite quadrants = quadrantSprite("Quadrants");
};

TEST_F(RenderScene, FixtureSceneDrawsEachElementInPlace) {
  ASSERT_NE(testFonts(), nullptr) << "fonts-dejavu-core is needed";
  box("Red", {-200, 400}, {160, 100}, {1, 0, 0, 1});  // screen centre (160, 240)

  SceneObject& half = box("HalfFill", {100, 400}, {200, 100}, {0, 1, 0, 1});  // screen x 360..560
  half.image()->setFillMethod(FillMethod::Horizontal);
  // Half of the box's 200 pixels, counted from the left, is screen x 360 to 460. The probe at 400
  // is inside it and the one at 520 is in the empty half.
  half.image()->setFillAmount(0.5f);

  // Turned a quarter anticlockwise, the sprite's left half (green over red) is at the bottom.
  SceneObject& turned = box("Turned", {-200, 100}, {200, 100}, {1, 1, 1, 1});  // screen centre (160, 540)
  turned.image()->setSprite(&quadrants);
  // The 200 x 100 box now stands upright, covering x 110 to 210 and y 440 to 640. The four probes
  // sit at the middles of its quarters.
  turned.setLocalEulerAngles({0, 0, 90});

  SceneObject& mirrored = box("Mirrored", {150, 100}, {200, 100}, {1, 1, 1, 1});  // screen centre (510, 540)
  mirrored.image()->setSprite(&quadrants);
  mirrored.setLocalScale({-1, 1, 1});

  // Turned 60 degrees about y: drawn at half its width (a card mid-flip).
  SceneObject& squashed = box("Squashed", {150, -100}, {200, 100}, {1, 1, 0, 1});  // screen centre (510, 740)
  // The cosine of 60 degrees is 0.5, so the 200 pixels shrink to 100, from x 460 to 560. The probe
  // at 440 would be yellow if the turn were ignored.
  squashed.setLocalEulerAngles({0, 60, 0});

  SceneObject& label = box("Label", {0, -300}, {600, 120}, {1, 1, 1, 1});  // screen 60..660 x 880..1000
  label.addText().setText("Keyhole 42");
  label.text()->setFontSize(64);
  label.text()->setColor({0, 0, 0, 1});

  SceneObject& off = box("ButtonOff", {-150, -500}, {200, 100}, {1, 1, 1, 1});  // screen centre (210, 1140)
  off.addButton().setInteractable(false);
  SceneObject& on = box("ButtonOn", {150, -500}, {200, 100}, {1, 1, 1, 1});  // screen centre (510, 1140)
  on.addButton();

  SurfacePtr s = draw();
  ASSERT_TRUE(s);
  SDL_Surface* p = s.get();
  EXPECT_PIXEL(p, 5, 5, kBackground);
  EXPECT_PIXEL(p, 160, 240, kRed);
  EXPECT_PIXEL(p, 75, 240, kBackground);  // just left of the red rectangle
  EXPECT_PIXEL(p, 400, 240, kGreen);      // filled half
  EXPECT_PIXEL(p, 520, 240, kBackground); // unfilled half
  EXPECT_PIXEL(p, 135, 590, kGreen);      // turned: the top-left quadrant now bottom-left
  EXPECT_PIXEL(p, 185, 590, kRed);
  EXPECT_PIXEL(p, 135, 490, kBlue);
  EXPECT_PIXEL(p, 185, 490, kYellow);
  EXPECT_PIXEL(p, 90, 540, kBackground);  // where the unturned sprite's left end would be
  EXPECT_PIXEL(p, 460, 515, kBlue);       // mirrored: right and left swap, top stays top
  EXPECT_PIXEL(p, 560, 515, kGreen);
  EXPECT_PIXEL(p, 460, 565, kYellow);
  EXPECT_PIXEL(p, 510, 740, (Rgb{255, 255, 0}));
  EXPECT_PIXEL(p, 440, 740, kBackground);  // outside half the width
  EXPECT_PIXEL(p, 75, 890, kWhite);        // label corner: no text there

  int dark = 0, darkOutside = 0;
  // Covers the label and a margin of 20 pixels round it, so letters that spill over the edge are
  // counted. The background is not taken for dark, since its green of 102 is beyond the tolerance
  // of 80.
  for (int y = 860; y < 1020; ++y)
    for (int x = 40; x < 680; ++x) {
      bool inLabel = x >= 60 && x < 660 && y >= 880 && y < 1000;
      if (near(pixel(p, x, y), kBlack, 80)) (inLabel ? dark : darkOutside)++;
    }
  EXPECT_GT(dark, 300) << "text pixels in the label";
  EXPECT_EQ(darkOutside, 0);

  // The two bounds leave 72 to 159 for the red of the disabled button: clearly below white and
  // clearly above the background's 51.
  Rgb dimmed = pixel(p, 210, 1140), normal = pixel(p, 510, 1140);
  EXPECT_TRUE(near(normal, kWhite)) << str(normal);
  EXPECT_LT(dimmed.r, 160) << str(dimmed);
  EXPECT_GT(dimmed.r, kBackground.r + 20) << "dimmed, not gone: " << str(dimmed);
}

struct TransformCase {
  const char* name;
  Vec3 euler;
  Vec3 scale;
  // Has a default so that rows without a stretched parent can leave it out.
  Vec3 parentScale{1, 1, 1};
};

// Every quadrant of the sprite lands where the object's world matrix puts it, through the
// exact rectangle copy (unturned, mirrored, half-turned) and the triangles (turned, sheared).
TEST_F(RenderScene, SpriteQuadrantsFollowTheWorldMatrix) {
  const TransformCase cases[] = {
      {"plain", {0, 0, 0}, {1, 1, 1}},
      {"mirrored in x", {0, 0, 0}, {-1, 1, 1}},
      {"mirrored in y", {0, 0, 0}, {1, -1, 1}},
      {"half turn", {0, 0, 180}, {1, 1, 1}},
      {"quarter turn", {0, 0, 90}, {1, 1, 1}},
      {"turned 30 and mirrored", {0, 0, 30}, {-1, 1, 1}},
      {"squashed by a turn about y", {0, 60, 0}, {1, 1, 1}},
      {"squashed by a turn about x", {50, 0, 0}, {1.5f, 1.5f, 1}},
      {"turned 45 under a stretched parent", {0, 0, 45}, {1, 1, 1}, {1.6f, 0.8f, 1}},
  };
  // The middles of the four quarters of the 200 x 100 box, in its own coordinates with y up. The
  // colours are those of the unturned sprite.
  const struct {
    Vec2 local;
    Rgb colour;
  } quarters[] = {{{-50, 25}, kGreen}, {{50, 25}, kBlue}, {{-50, -25}, kRed}, {{50, -25}, kYellow}};
  SceneObject& parent = scene.createObject("Parent", canvas);
  SceneObject& img = box("Quadrants", {0, 0}, {200, 100}, {1, 1, 1, 1}, &parent);
  img.image()->setSprite(&quadrants);
  for (const TransformCase& c : cases) {
    // The same two objects serve every row, so each row sets scale and angles anew and nothing
    // carries over.
    SCOPED_TRACE(c.name);
    parent.setLocalScale(c.parentScale);
    img.setLocalEulerAngles(c.euler);
    img.setLocalScale(c.scale);
    SurfacePtr s = draw();
    ASSERT_TRUE(s);
    // The expected points come from the object's own matrix, not from a table. Mirrored in x, the
    // green quarter at (-50, 25) lands on screen at (410, 615). Drawing puts the camera back, so
    // this uses the scene's camera, whose screen must match the 720 x 1280 surface.
    Affine m = img.worldMatrix();
    for (auto& q : quarters) {
      Vec2 at = scene.camera().worldToScreen(m.apply(q.local));
      EXPECT_PIXEL(s.get(), int(std::lround(at.x)), int(std::lround(at.y)), q.colour);
    }
  }
}

TEST_F(RenderScene, AnImagePartShowsOnlyThatRectangleOfItsSprite) {
  // The parts are in the sprite's native pixels, counted from the top left with y down: x, y,
  // width and height. Each is one quarter of the 40 x 20 sprite and so has a single colour.
  const struct {
    ImagePart part;
    Rgb colour;
  } parts[] = {{{0, 0, 20, 10}, kGreen}, {{20, 0, 20, 10}, kBlue}, {{0, 10, 20, 10}, kRed}, {{20, 10, 20, 10}, kYellow}};
  SceneObject& img = box("Piece", {0, 0}, {200, 200}, {1, 1, 1, 1});
  img.image()->setSprite(&quadrants);
  for (float turn : {0.0f, 30.0f}) {  // a quad, and triangles
    img.setLocalEulerAngles({0, 0, turn});
    for (auto& p : parts) {
      SCOPED_TRACE("part at " + std::to_string(int(p.part.x)) + "," + std::to_string(int(p.part.y)) + " turned " +
                   std::to_string(int(turn)));
      // The part fills the whole 200 x 200 box, so one colour is expected in the middle and near
      // the corners. A part cut too wide would show a neighbour's colour at the outer probes.
      img.image()->setPart(p.part);
      SurfacePtr s = draw();
      ASSERT_TRUE(s);
      Affine m = img.worldMatrix();
      for (Vec2 local : {Vec2{0, 0}, Vec2{-80, 80}, Vec2{80, -80}}) {  // its middle and near two corners
        Vec2 at = scene.camera().worldToScreen(m.apply(local));
        EXPECT_PIXEL(s.get(), int(std::lround(at.x)), int(std::lround(at.y)), p.colour);
      }
    }
  }
}

TEST_F(RenderScene, AHugeScaleDrawsOnlyWhatShowsAndStillInPlace) {
  // A scale from content far beyond the screen once asked SDL for a scratch surface of
  // terabytes; what shows must be drawn all the same, mirrored or not.
  SceneObject& img = box("Quadrants", {0, 0}, {200, 100}, {1, 1, 1, 1});
  img.image()->setSprite(&quadrants);
  // In pixels the box becomes 12000 x 6000 at 60, and a million by half a million at 5000. The
  // second scale mirrors it in x and the third in y.
  for (const Vec3 scale : {Vec3{60, 60, 1}, Vec3{-5000, 5000, 1}, Vec3{5000, -60, 1}}) {
    SCOPED_TRACE("scale " + std::to_string(scale.x) + " x " + std::to_string(scale.y));
    img.setLocalScale(scale);
    SurfacePtr s = draw();
    ASSERT_TRUE(s);
    const Vec2 centre = scene.camera().worldToScreen(img.worldMatrix().apply({0, 0}));
    const bool mirroredX = scale.x < 0, mirroredY = scale.y < 0;
    // 300 pixels from the centre each way lie inside one quarter each, past the smoothing
    // across the middle (a texel is 244 pixels wide at the largest scale).
    const struct {
      float dx, dy;  // on the screen, y down
      Rgb colour;    // unmirrored
    } probes[] = {{-300, -300, kGreen}, {300, -300, kBlue}, {-300, 300, kRed}, {300, 300, kYellow}};
    for (const auto& p : probes) {
      // A mirrored axis moves the quarter to the other side of the centre, so the probe moves with
      // it. At -5000 in x, the green probe goes from 300 left of the centre to 300 right of it.
      const float dx = mirroredX ? -p.dx : p.dx, dy = mirroredY ? -p.dy : p.dy;
      EXPECT_PIXEL(s.get(), int(std::lround(centre.x + dx)), int(std::lround(centre.y + dy)), p.colour);
    }
  }
}

TEST_F(RenderScene, PressedButtonIsDarkerAndHiddenObjectsAreSkipped) {
  SceneObject& b = box("Button", {0, 0}, {200, 100}, {1, 1, 1, 1});
  b.addButton().setPressed(true);
  SceneObject& hiddenParent = box("HiddenParent", {0, 300}, {200, 100}, {1, 0, 0, 1});
  box("ChildOfHidden", {0, 0}, {100, 50}, {0, 1, 0, 1}, &hiddenParent);
  // The child stays active itself and lies inside the parent's area. The pixel there would be
  // green if the renderer looked at the child's own flag alone.
  hiddenParent.setActive(false);
  SceneObject& noImage = box("DisabledImage", {0, -300}, {200, 100}, {1, 0, 0, 1});
  noImage.image()->setEnabled(false);

  SurfacePtr s = draw();
  ASSERT_TRUE(s);
  Rgb pressed = pixel(s.get(), 360, 640);
  // Red between 151 and 234 means darker than the plain white button but far from black.
  EXPECT_LT(pressed.r, 235) << str(pressed);
  EXPECT_GT(pressed.r, 150) << str(pressed);
  EXPECT_PIXEL(s.get(), 360, 340, kBackground);
  EXPECT_PIXEL(s.get(), 360, 940, kBackground);
}

TEST_F(RenderScene, ChildrenDrawOverParentsInChildOrder) {
  SceneObject& parent = box("Parent", {0, 0}, {300, 300}, {1, 0, 0, 1});
  box("First", {0, 0}, {200, 200}, {0, 1, 0, 1}, &parent);
  // Second covers x 0 to 100 from the centre and First -100 to 100, so at +40 both lie there and
  // the later child must win. At -80 First lies on its parent, and at -130 the parent is alone.
  box("Second", {50, 0}, {100, 100}, {0, 0, 1, 1}, &parent);
  SurfacePtr s = draw();
  ASSERT_TRUE(s);
  EXPECT_PIXEL(s.get(), 360 - 130, 640, kRed);
  EXPECT_PIXEL(s.get(), 360 - 80, 640, kGreen);
  EXPECT_PIXEL(s.get(), 360 + 40, 640, kBlue);
}

struct FillCase {
  const char* name;
  FillMethod method;
  float amount;
  // Its meaning depends on the method: 0 is left or bottom and 1 is right or top for the straight
  // fills, while the radial rows start at the bottom with 0 and at the top with 2.
  int origin;
  bool clockwise;
  std::vector<Vec2> filled, empty;  // offsets from the image centre, canvas pixels (y up)
};

TEST_F(RenderScene, FillAmountShowsThePartFromItsOrigin) {
  // A quarter of the 200 pixels from the left ends at x -50, so -80 is filled and -20 is empty.
  // Clockwise from the bottom, a quarter sweeps to the left side and fills the lower left; three
  // quarters from the top leave the upper left empty.
  const std::vector<FillCase> cases = {
      {"horizontal from left", FillMethod::Horizontal, 0.25f, 0, true, {{-80, 0}}, {{-20, 0}, {80, 0}}},
      {"horizontal from right", FillMethod::Horizontal, 0.25f, 1, true, {{80, 0}}, {{20, 0}, {-80, 0}}},
      {"vertical from bottom", FillMethod::Vertical, 0.5f, 0, true, {{0, -50}}, {{0, 50}}},
      {"vertical from top", FillMethod::Vertical, 0.5f, 1, true, {{0, 50}}, {{0, -50}}},
      {"radial quarter clockwise from bottom", FillMethod::Radial, 0.25f, 0, true, {{-50, -50}},
       {{50, -50}, {50, 50}, {-50, 50}}},
      {"radial quarter anticlockwise from bottom", FillMethod::Radial, 0.25f, 0, false, {{50, -50}},
       {{-50, -50}, {50, 50}, {-50, 50}}},
      {"radial three quarters clockwise from top", FillMethod::Radial, 0.75f, 2, true,
       {{50, 50}, {50, -50}, {-50, -50}}, {{-50, 50}}},
      {"radial nothing", FillMethod::Radial, 0.0f, 0, true, {}, {{0, -50}, {50, 50}}},
      {"radial full", FillMethod::Radial, 1.0f, 3, true, {{-90, 90}, {90, -90}}, {}},
      {"no fill method ignores the amount", FillMethod::None, 0.1f, 0, true, {{90, 0}, {-90, 0}}, {}},
  };
  SceneObject& img = box("Fill", {0, 0}, {200, 200}, {1, 0, 0, 1});
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All four settings are given for each row, because the one image is used again and would keep
    // those of the row before.
    img.image()->setFillMethod(c.method);
    img.image()->setFillAmount(c.amount);
    img.image()->setFillOrigin(c.origin);
    img.image()->setFillClockwise(c.clockwise);
    SurfacePtr s = draw();
    ASSERT_TRUE(s);
    for (Vec2 v : c.filled) EXPECT_PIXEL(s.get(), int(360 + v.x), int(640 - v.y), kRed);
    for (Vec2 v : c.empty) EXPECT_PIXEL(s.get(), int(360 + v.x), int(640 - v.y), kBackground);
  }
}

TEST_F(RenderScene, PreserveAspectFitsTheSpriteInsideItsRect) {
  SceneObject& img = box("Fitted", {0, 0}, {200, 200}, {1, 1, 1, 1});
  img.image()->setSprite(&quadrants);  // 2:1, so it fills 200 x 100 in the middle
  img.image()->setPreserveAspect(true);
  SurfacePtr s = draw();
  ASSERT_TRUE(s);
  EXPECT_PIXEL(s.get(), 360 - 50, 640 - 25, kGreen);
  EXPECT_PIXEL(s.get(), 360 + 50, 640 + 25, kYellow);
  // The fitted sprite reaches 50 pixels above and below the centre. These probes, 75 away, are
  // inside the box but outside the picture, so a stretched sprite would colour them.
  EXPECT_PIXEL(s.get(), 360 - 50, 640 - 75, kBackground);
  EXPECT_PIXEL(s.get(), 360 + 50, 640 + 75, kBackground);
}

TEST_F(RenderScene, SpriteIsTintedByColourAndAlpha) {
  // The alpha of one half should leave about 25, 51 and 76 where the tinted green turns black.
  SceneObject& img = box("Tinted", {0, 0}, {200, 100}, {1, 0, 0, 0.5f});
  img.image()->setSprite(&twoTone);
  SurfacePtr s = draw();
  ASSERT_TRUE(s);
  // Green times red is black, half covering the background; blue likewise.
  EXPECT_PIXEL(s.get(), 360 - 50, 640, (Rgb{kBackground.r / 2, kBackground.g / 2, kBackground.b / 2}));
}

TEST_F(RenderScene, LargeTexturesOnLargeTrianglesDrawOnTheSoftwareRenderer) {
  // Three screens wide: a raster over 2000 px on triangles far past the surface.
  SceneObject& img = box("Huge", {0, 0}, {2160, 1080}, {1, 1, 1, 1});
  img.image()->setSprite(&twoTone);
  // The line between the two colours passes through the box's centre, at screen (360, 640). On
  // that row, 200 is left of it and 520 right of it at either angle.
  for (float turn : {10.0f, 0.0f}) {
    SCOPED_TRACE(turn);
    img.setLocalEulerAngles({0, 0, turn});
    SurfacePtr s = draw();
    ASSERT_TRUE(s);
    EXPECT_PIXEL(s.get(), 200, 640, kGreen);
    EXPECT_PIXEL(s.get(), 520, 640, kBlue);
  }
  // At this scale the box is 2.16 billion pixels wide, more than a 32-bit int can hold. Just the
  // return of a surface is checked, for the unturned and the turned path.
  img.setLocalScale({1e6f, 1e6f, 1});  // far beyond any screen: drawn or left out, never a crash
  EXPECT_TRUE(draw());
  img.setLocalEulerAngles({0, 0, 10});
  EXPECT_TRUE(draw());
}

TEST_F(RenderScene, ScrollViewClipsItsContentAndNestedClipsIntersect) {
  SceneObject& view = box("View", {0, 0}, {200, 200}, {1, 1, 1, 1});
  view.addScrollView();
  SceneObject& content = box("Content", {0, 0}, {400, 400}, {1, 0, 0, 1}, &view);
  // On screen the inner view covers x 410 to 510 and the outer one 260 to 460, so what they share
  // is 410 to 460. The probe at 420 shows inner content, and the one at 480 must be clipped by the
  // outer view.
  SceneObject& inner = box("InnerView", {100, 0}, {100, 100}, {0, 0, 1, 1}, &content);
  inner.addScrollView();
  box("InnerContent", {0, 0}, {400, 20}, {0, 1, 0, 1}, &inner);
  // Shows that the clip is lifted once the view's children are drawn: the box lies above the view
  // and would vanish under a clip left in place.
  box("AfterView", {0, 250}, {100, 50}, {1, 1, 0, 1});  // drawn after the view, unclipped

  SurfacePtr s = draw();
  ASSERT_TRUE(s);
  EXPECT_PIXEL(s.get(), 360 - 50, 640 - 50, kRed);
  EXPECT_PIXEL(s.get(), 360 - 150, 640, kBackground);  // content outside the view
  EXPECT_PIXEL(s.get(), 360, 640 - 150, kBackground);
  EXPECT_PIXEL(s.get(), 360 + 60, 640, kGreen);        // inner content inside both views
  EXPECT_PIXEL(s.get(), 360 + 120, 640, kBackground);  // inside the inner view, outside the outer
  EXPECT_PIXEL(s.get(), 360 + 30, 640, kRed);          // left of the inner view
  EXPECT_PIXEL(s.get(), 360, 640 - 250, (Rgb{255, 255, 0}));
}

TEST_F(RenderScene, WiderWindowLetterboxesTheFrameInBlack) {
  box("Left", {-300, 0}, {60, 60}, {1, 0, 0, 1});
  // 1440 x 1280: the 720 x 1280 frame sits in the middle with 360 px bars each side.
  Camera before = scene.camera();
  SurfacePtr s = draw(1440, 1280);
  ASSERT_TRUE(s);
  EXPECT_PIXEL(s.get(), 100, 640, kBlack);
  EXPECT_PIXEL(s.get(), 1300, 640, kBlack);
  EXPECT_PIXEL(s.get(), 400, 20, kBackground);
  // Canvas x -300 is 60 inside the frame, and the bar of 360 moves it to 420.
  EXPECT_PIXEL(s.get(), 360 + 60, 640, kRed);
  EXPECT_EQ(scene.camera().screenWidth, before.screenWidth) << "the camera is put back";
  EXPECT_EQ(scene.camera().offsetX, before.offsetX);
}

TEST_F(RenderScene, ScreenshotSavesAPngThatLoadsAsASprite) {
  box("Red", {-180, 0}, {360, 1280}, {1, 0, 0, 1});
  std::string path = (std::filesystem::temp_directory_path() / "kh_render_test_shot.png").string();
  // An empty string means success; anything else is the error message. The last check of the test
  // relies on the same rule for a directory that does not exist.
  ASSERT_EQ(saveScreenshot(scene, path, 72, 128, testFonts()), "");

  Scene other;
  SceneObject& o = other.createObject("Shot");
  o.setSize({9, 10});  // the whole camera view, world units
  Sprite png;
  png.name = "Shot";
  png.file = path;
  png.nativeSize = {72, 128};
  o.addImage().setSprite(&png);
  SurfacePtr s = renderToSurface(other, 72, 128, testFonts());
  ASSERT_TRUE(s);
  // Red covered the left half of the shot, so in the 72 pixels of width the change of colour is at
  // 36. The probes at 10 and 60 lie on either side.
  EXPECT_PIXEL(s.get(), 10, 64, kRed);
  EXPECT_PIXEL(s.get(), 60, 64, kBackground);
  std::filesystem::remove(path);
  EXPECT_NE(saveScreenshot(scene, "/nonexistent-dir/x.png", 8, 8, testFonts()), "");
}

// Drawing twice with one renderer, as the window does.
class RenderTarget {
 public:
  // The members are built in the order they are declared, and each needs the one before it: the
  // SDL renderer draws into the surface, and the Renderer uses the SDL renderer. The scene's
  // camera is fitted for good here, as draw() does not do it.
  explicit RenderTarget(Scene& scene, int w = 720, int h = 1280)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        sdl_(SDL_CreateSoftwareRenderer(surface_.get())),
        renderer_(std::make_unique<Renderer>(sdl_, testFonts())) {
    scene.camera().fitWindow(float(w), float(h));
  }
  ~RenderTarget() {
    // The Renderer goes first, because its caches hold textures of the SDL renderer, and
    // destroying that renderer frees them. The surface goes last, with the members.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
  }
  SDL_Surface* draw(Scene& scene, Renderer::Options o = {}) {
    renderer_->draw(scene, o);
    // SDL may queue its drawing, so the frame has to be presented before its pixels are read. The
    // surface returned belongs to this object and is painted over by the next draw.
    SDL_RenderPresent(sdl_);
    return surface_.get();
  }
  Renderer& renderer() { return *renderer_; }

 private:
  SurfacePtr surface_;
  SDL_Renderer* sdl_;
  std::unique_ptr<Renderer> renderer_;
};

// Searches everything logged so far, so the count is right only for text that no other test logs.
size_t logLinesWith(const std::string& needle) {
  size_t n = 0;
  for (auto& l : DebugLog::global().lines())
    if (l.find(needle) != std::string::npos) ++n;
  return n;
}

bool hasMagentaAndBlack(SDL_Surface* s, int x0, int y0, int x1, int y1) {
  bool magenta = false, black = false;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgb c = pixel(s, x, y);
      magenta |= near(c, kMagenta, 30);
      black |= near(c, kBlack, 30);
    }
  return magenta && black;
}

TEST_F(RenderScene, MissingOrBrokenSpriteDrawsThePlaceholderAndLogsOnce) {
  DebugLog::global().setEcho(false);
  Sprite missing;
  missing.name = "NoSuchDoor";
  missing.resourcePath = "Test/NoSuchDoor";
  missing.missing = true;
  Sprite broken;
  broken.name = "BrokenDoor";
  broken.resourcePath = "Test/BrokenDoor";
  broken.file = kFixtures + "broken.png";
  Sprite brokenSvg = svgSprite("BrokenSvg");
  // The sprite is still marked as SVG, so the same broken file goes through the vector path as
  // well as the bitmap path.
  brokenSvg.file = kFixtures + "broken.png";

  // The boxes are tinted blue on purpose. A tinted placeholder would lose the red of its magenta,
  // so finding magenta shows that the tint is left off.
  box("Missing", {-200, 0}, {160, 160}, {0, 0, 1, 1}).image()->setSprite(&missing);  // screen 80..240
  box("Broken", {0, 0}, {160, 160}, {0, 0, 1, 1}).image()->setSprite(&broken);       // screen 280..440
  box("BrokenSvg", {200, 0}, {160, 160}, {0, 0, 1, 1}).image()->setSprite(&brokenSvg);

  RenderTarget target(scene);
  SDL_Surface* s = target.draw(scene);
  // By now three draws with two renderers have met each bad sprite, or will have after the next
  // line. One log line for each means that the record of what was reported outlives a renderer.
  target.draw(scene);
  SurfacePtr again = draw();  // a second renderer, as after a lost device
  DebugLog::global().setEcho(true);

  EXPECT_TRUE(hasMagentaAndBlack(s, 90, 570, 230, 710));
  EXPECT_TRUE(hasMagentaAndBlack(s, 290, 570, 430, 710));
  EXPECT_TRUE(hasMagentaAndBlack(s, 490, 570, 630, 710));
  EXPECT_EQ(logLinesWith("Test/NoSuchDoor"), 1u);
  EXPECT_EQ(logLinesWith("Test/BrokenDoor"), 1u);
  EXPECT_EQ(logLinesWith("Test/BrokenSvg"), 1u);
}

TEST(RenderSprites, SvgRastersAtTheDrawnSizeInBucketsAndReuses) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
  {
    // The inner block ends the cache before its SDL renderer is destroyed, as the cache holds
    // textures of that renderer.
    SpriteCache cache(sdl);
    Sprite svg = svgSprite("Bucketed");
    cache.beginFrame();
    // The width of 300 rounds up to 320, and the height follows from the 2:1 shape as 160. The
    // picture can then be scaled down when drawn, but not up.
    SpriteCache::Texture big = cache.get(&svg, 300, 150);
    EXPECT_FALSE(big.placeholder);
    EXPECT_EQ(big.width, 320);  // next multiple of 32
    EXPECT_EQ(big.height, 160);
    EXPECT_EQ(cache.get(&svg, 310, 10).texture, big.texture) << "same bucket";
    // The 320 texture is less than twice the 200 asked for, so shrinking it is accepted in place
    // of a new raster.
    EXPECT_EQ(cache.get(&svg, 200, 100).texture, big.texture) << "within twice the size";
    EXPECT_EQ(cache.rasterCount(), 1u);
    // A tall drawing of a wide sprite: the width must cover the height at 2:1.
    EXPECT_EQ(cache.get(&svg, 10, 400).width, 800);
    // For 40 pixels both the 320 and the 800 raster are more than twice too large, so a third one
    // is made, at 64.
    SpriteCache::Texture small = cache.get(&svg, 40, 20);
    EXPECT_EQ(small.width, 64);
    EXPECT_EQ(cache.rasterCount(), 3u);
    // An absurd size is held to the largest raster instead of being asked of SDL.
    EXPECT_EQ(cache.get(&svg, 1e9f, 1e9f).width, SpriteCache::kMaxRaster);
  }
  SDL_DestroyRenderer(sdl);
  // Zero and not-a-number give the smallest bucket, so a degenerate size still yields a usable
  // raster.
  EXPECT_EQ(SpriteCache::svgBucket(0), SpriteCache::kBucket);
  EXPECT_EQ(SpriteCache::svgBucket(std::nanf("")), SpriteCache::kBucket);
  EXPECT_EQ(SpriteCache::svgBucket(33), 64);
}

TEST(RenderSprites, CacheStaysWithinItsBudgetButKeepsTheCurrentFrame) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
  {
    // One raster of 256 x 128 at 4 bytes a pixel takes 131072 bytes, so the budget is 262144. The
    // five sprites below need 655360.
    const size_t budget = 256 * 128 * 4 * 2;  // two 256 px rasters
    SpriteCache cache(sdl, budget);
    std::vector<Sprite> sprites;
    // The vector is filled before the cache is given addresses into it, since growing it later
    // would move the sprites.
    for (int i = 0; i < 5; ++i) sprites.push_back(svgSprite("Lru" + std::to_string(i)));
    cache.beginFrame();
    for (auto& s : sprites) cache.get(&s, 256, 128);
    // Trimming may not drop what the current frame has used, so here the cache stays over its
    // budget. It can shrink from the next frame on.
    cache.trim();
    EXPECT_EQ(cache.textureCount(), 5u) << "all drawn this frame";
    cache.beginFrame();
    cache.get(&sprites[0], 256, 128);  // recently used: survives
    cache.trim();
    EXPECT_LE(cache.bytes(), budget);
    // The count is of rasters made and does not fall when one is dropped. An unchanged count after
    // a get therefore means that the texture was still there.
    size_t before = cache.rasterCount();
    cache.beginFrame();
    cache.get(&sprites[0], 256, 128);
    EXPECT_EQ(cache.rasterCount(), before) << "the one drawn last frame was kept";
    cache.get(&sprites[1], 256, 128);
    EXPECT_EQ(cache.rasterCount(), before + 1) << "an old one was evicted";
  }
  SDL_DestroyRenderer(sdl);
}

TEST_F(RenderScene, StaticTextIsRasterisedOnceAndRecolouredWithoutRaster) {
  ASSERT_NE(testFonts(), nullptr);
  SceneObject& label = box("Label", {0, 0}, {600, 120}, {1, 1, 1, 1});
  Text& text = label.addText();
  text.setText("Level 7");
  text.setColor({0, 0, 0, 1});
  RenderTarget target(scene);
  target.draw(scene);
  // The count after the first frame is the base for the rest: a second frame and a new colour must
  // leave it alone, and a new text must add exactly one.
  size_t first = target.renderer().texts().rasterCount();
  EXPECT_GE(first, 1u);
  target.draw(scene);
  EXPECT_EQ(target.renderer().texts().rasterCount(), first);
  text.setColor({1, 0, 0, 1});
  SDL_Surface* s = target.draw(scene);
  EXPECT_EQ(target.renderer().texts().rasterCount(), first);
  int red = 0;
  // The area is the label on screen. Counting red pixels shows that the colour change reached the
  // screen although nothing was rasterised again.
  for (int y = 580; y < 700; ++y)
    for (int x = 60; x < 660; ++x)
      if (near(pixel(s, x, y), kRed, 40)) ++red;
  EXPECT_GT(red, 100);
  text.setText("Level 8");
  target.draw(scene);
  EXPECT_EQ(target.renderer().texts().rasterCount(), first + 1);
}

TEST_F(RenderScene, TextFollowsAlignmentWrapsAndSurvivesOddInput) {
  ASSERT_NE(testFonts(), nullptr);
  SceneObject& label = box("Label", {0, 0}, {600, 400}, {1, 1, 1, 1});  // screen x 60..660, y 440..840
  Text& text = label.addText();
  text.setColor({0, 0, 0, 1});
  text.setFontSize(48);
  // Finds the box round the dark pixels in the label. The red channel is enough to tell black text
  // from the white label. With no dark pixel the minimums stay at 100000 and the maximums at -1,
  // which fails the checks on position.
  auto darkColumns = [&](SDL_Surface* s, int& minX, int& maxX, int& minY, int& maxY) {
    minX = minY = 100000, maxX = maxY = -1;
    for (int y = 440; y < 840; ++y)
      for (int x = 60; x < 660; ++x)
        if (pixel(s, x, y).r < 100) minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  };
  int x0, x1, y0, y1;
  text.setText("Left");
  text.setAlign(TextAlign::Left);
  // The temporary surface lives until the end of the whole statement, so the pointer stays good
  // during the call.
  darkColumns(draw().get(), x0, x1, y0, y1);
  // Left-aligned text has to start within 20 pixels of the label's edge at 60 and end before its
  // middle at 360. The right-aligned checks mirror this.
  EXPECT_LT(x0, 80);
  EXPECT_LT(x1, 360);
  text.setAlign(TextAlign::Right);
  darkColumns(draw().get(), x0, x1, y0, y1);
  EXPECT_GT(x1, 640);
  EXPECT_GT(x0, 360);

  // Too long for one line: wrapped inside the width, over several lines.
  text.setAlign(TextAlign::Center);
  text.setText("the quick brown fox jumps over the lazy dog twice");
  darkColumns(draw().get(), x0, x1, y0, y1);
  EXPECT_GE(x0, 60);
  EXPECT_LE(x1, 660);
  EXPECT_GT(y1 - y0, 100) << "more than one line";

  // The bytes ff and fe do not occur in UTF-8, and c3 opens a two-byte character that the space
  // cuts short.
  text.setText("\xff\xfe broken \xc3 utf8");
  EXPECT_TRUE(draw());
  // A huge and a negative size just have to give a surface back; what is drawn for them is left
  // open.
  text.setFontSize(1e9f);
  EXPECT_TRUE(draw());
  text.setFontSize(-5);
  EXPECT_TRUE(draw());
}

TEST_F(RenderScene, InputFieldShowsTextOrGreyPlaceholderAndACaretWhenFocused) {
  ASSERT_NE(testFonts(), nullptr);
  SceneObject& fieldObj = box("Field", {0, 0}, {400, 100}, {1, 1, 1, 1});  // screen x 160..560, y 590..690
  InputField& field = fieldObj.addInputField();
  field.setPlaceholder("Enter number");
  field.setTextColor({1, 0, 0, 1});
  auto count = [&](SDL_Surface* s, auto pred) {
    int n = 0;
    for (int y = 590; y < 690; ++y)
      for (int x = 160; x < 560; ++x) n += pred(pixel(s, x, y));
    return n;
  };
  // The text colour is set to red so that typed text and caret can be told from the placeholder.
  // The grey test wants equal channels below 200, which leaves out the white field.
  auto isRed = [](Rgb c) { return c.r > 180 && c.g < 80 && c.b < 80; };
  auto isGrey = [](Rgb c) { return c.r < 200 && std::abs(c.r - c.g) < 10 && std::abs(c.g - c.b) < 10; };

  RenderTarget target(scene);
  SDL_Surface* s = target.draw(scene);
  EXPECT_GT(count(s, isGrey), 100) << "placeholder";
  EXPECT_EQ(count(s, isRed), 0);

  // Without a placeholder nothing but the caret can add coloured pixels, so the next counts
  // measure the caret alone.
  field.setPlaceholder("");
  field.focus();
  Renderer::Options caretOff;
  caretOff.caretVisible = false;
  EXPECT_EQ(count(target.draw(scene, caretOff), isRed), 0);
  int caret = count(target.draw(scene), isRed);
  EXPECT_GT(caret, 20) << "caret bar";
  // The field covers 400 x 100 pixels, so fewer than 600 red ones means a narrow bar and not a
  // filled area.
  EXPECT_LT(caret, 600) << "a thin bar only";

  field.insertText("19");
  // Drawn with the caret off, so all the red comes from the two digits.
  int withText = count(target.draw(scene, caretOff), isRed);
  EXPECT_GT(withText, caret) << "typed text in the text colour";
}

TEST(RenderFonts, LookupOrderAndErrors) {
  std::string dir = (std::filesystem::temp_directory_path() / "kh_font_test").string();
  std::filesystem::create_directories(dir);
  std::string present = dir + "/present.ttf";
  { std::FILE* f = std::fopen(present.c_str(), "wb"); std::fputs("x", f); std::fclose(f); }
  std::string absent = dir + "/absent.ttf";
  FontPaths p;

  // The second argument stands for the font named in the environment. It comes before both lists
  // and serves as regular and bold.
  EXPECT_EQ(findFonts(p, present.c_str(), {absent}, {absent}), "");
  EXPECT_EQ(p.regular, present);
  EXPECT_EQ(p.bold, present);

  // Both lists hold a usable font here, and the call must still fail instead of quietly using
  // another font than the one named.
  std::string err = findFonts(p, absent.c_str(), {present}, {present});
  EXPECT_NE(err.find("KEYHOLE_FONT"), std::string::npos) << "a named font that is not there is an error";

  // An empty name counts as not set, so the lists are searched in order and the absent first entry
  // is passed over.
  EXPECT_EQ(findFonts(p, "", {absent, present}, {absent}), "");
  EXPECT_EQ(p.regular, present);
  EXPECT_EQ(p.bold, present) << "no bold face: the regular one serves";

  err = findFonts(p, nullptr, {absent}, {absent});
  EXPECT_NE(err.find("No font found"), std::string::npos);
  EXPECT_NE(err.find(absent), std::string::npos);

  // A file that is there but is no font fails when opened, with a message, not a crash.
  ASSERT_EQ(TTF_Init(), 0);
  {
    // The inner block ends this object before TTF_Quit, so no font is closed after the library.
    Fonts fonts;
    EXPECT_NE(fonts.open({present, present}), "");
    EXPECT_FALSE(fonts.isOpen());
    EXPECT_EQ(fonts.face(20, false), nullptr);
  }
  // Undoes just the TTF_Init of this test. SDL_ttf counts the calls, so the fonts shared by the
  // other tests stay usable.
  TTF_Quit();
  std::filesystem::remove_all(dir);
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  // Clears the event first, so that fields not set below read as zero. The other event makers do
  // the same.
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x, e.button.y = y;
  e.button.which = which;
  return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's window
  // points.
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}
SDL_Event key(Uint32 type, SDL_Scancode sc, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat;
  return e;
}
SDL_Event textInput(const char* t) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, t, sizeof(e.text.text));
  return e;
}

TEST(RenderSdlInput, PointerFromMouseAndFirstFingerInDrawablePixels) {
  SdlInput in;
  in.setPixelScale(2, 2);  // a high-DPI window: 540 x 960 points, 1080 x 1920 pixels
  in.setDrawableSize(1080, 1920);
  InputFrame f;

  in.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  in.sample(f);
  EXPECT_TRUE(f.pointerHeld);
  // The mouse's 100, 200 are window points and are doubled by the pixel scale.
  EXPECT_EQ(f.pointer, (Vec2{200, 400}));
  in.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 110, 200));
  in.sample(f);
  EXPECT_FALSE(f.pointerHeld);

  // A press and release inside one frame is still seen as held for that frame.
  // No event will come for the release, so the loop must not sleep before showing it.
  in.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5));
  in.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 5, 5));
  EXPECT_TRUE(in.wantsFrames());
  in.sample(f);
  EXPECT_TRUE(f.pointerHeld);
  // The frame just sampled showed the press. The release still needs a frame of its own, so the
  // loop must not go to sleep yet.
  EXPECT_TRUE(in.wantsFrames());
  in.sample(f);
  EXPECT_FALSE(f.pointerHeld);
  EXPECT_FALSE(in.wantsFrames());

  // Mouse events made from touches are left to the finger events.
  in.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
  in.sample(f);
  EXPECT_FALSE(f.pointerHeld);

  in.handleEvent(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  in.handleEvent(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger does not point
  in.sample(f);
  EXPECT_TRUE(f.pointerHeld);
  // Finger fractions are multiplied by the drawable size, not by the pixel scale: 0.5 of 1080 is
  // 540 and 0.25 of 1920 is 480.
  EXPECT_EQ(f.pointer, (Vec2{540, 480}));
  // Lifting the second finger must not end the press, since the first one is still down and keeps
  // pointing.
  in.handleEvent(finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
  in.handleEvent(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
  in.sample(f);
  EXPECT_TRUE(f.pointerHeld);
  EXPECT_EQ(f.pointer, (Vec2{270, 960}));
  in.handleEvent(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
  in.sample(f);
  EXPECT_FALSE(f.pointerHeld);
}

TEST(RenderSdlInput, BackKeyTextEditsAndHelpToggle) {
  SdlInput in;
  InputFrame f;
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  in.sample(f);
  EXPECT_TRUE(f.backKey);
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true));  // auto-repeat is not a new press
  in.sample(f);
  EXPECT_FALSE(f.backKey);
  // The code SDL reports for the Android back button; it must act like Escape.
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
  in.sample(f);
  EXPECT_TRUE(f.backKey);

  in.handleEvent(textInput("4"));  // no field focused: ignored
  in.sample(f);
  EXPECT_TRUE(f.edits.empty());

  in.setTextEntry(true);
  in.handleEvent(textInput("1"));
  in.handleEvent(textInput("9"));
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER));
  // The edits arrive in the order they were typed, including the keys that are no text. Taking the
  // 9 away before it was inserted would leave another number.
  in.sample(f);
  ASSERT_EQ(f.edits.size(), 4u);
  EXPECT_EQ(f.edits[0].kind, TextEdit::Insert);
  EXPECT_EQ(f.edits[1].text, "9");
  EXPECT_EQ(f.edits[2].kind, TextEdit::Backspace);
  EXPECT_EQ(f.edits[3].kind, TextEdit::Submit);
  in.sample(f);
  EXPECT_TRUE(f.edits.empty()) << "edits are consumed";
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
  in.sample(f);
  ASSERT_EQ(f.edits.size(), 1u);
  EXPECT_EQ(f.edits[0].kind, TextEdit::Submit);
  in.setTextEntry(false);

  EXPECT_FALSE(in.helpShown());
  // The toggle acts as soon as the event is handled, so no sample is needed before asking.
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_F1));
  EXPECT_TRUE(in.helpShown());
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_F1));
  EXPECT_FALSE(in.helpShown());
}

TEST(RenderSdlInput, ArrowKeysTiltAndSShakesForAMoment) {
  SdlInput in;
  double now = 10;
  // The clock is replaced by a variable, so the test can move past the shake without sleeping.
  in.clock = [&] { return now; };
  InputFrame f;
  in.sample(f);
  EXPECT_EQ(f.acceleration, (Vec3{0, 0, -1})) << "lying flat";

  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
  in.sample(f);
  EXPECT_FLOAT_EQ(f.acceleration.x, -0.6f);
  EXPECT_FLOAT_EQ(f.acceleration.y, 0.6f);
  // Gravity still points into the screen while tilted; the arrows add to x and y and do not turn
  // the device over.
  EXPECT_LT(f.acceleration.z, 0);
  EXPECT_TRUE(in.wantsFrames());
  // Opposite keys are changed over one at a time, so a key-up that cleared the wrong direction
  // would show in the next sample.
  in.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
  in.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_UP));
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
  in.sample(f);
  EXPECT_FLOAT_EQ(f.acceleration.x, 0.6f);
  EXPECT_FLOAT_EQ(f.acceleration.y, -0.6f);
  in.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
  in.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_DOWN));
  EXPECT_FALSE(in.wantsFrames());

  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_S));
  in.sample(f);
  float g = std::sqrt(f.acceleration.x * f.acceleration.x + f.acceleration.y * f.acceleration.y +
                      f.acceleration.z * f.acceleration.z);
  EXPECT_GT(g, 2.3f);
  EXPECT_TRUE(in.wantsFrames());
  // At 0.1 seconds the shake must still be on and at 0.2 it must be over, so its length has to
  // stay between the two.
  now += 0.1;
  in.sample(f);
  EXPECT_GT(f.acceleration.x, 2.0f) << "still shaking";
  now += 0.1;
  in.sample(f);
  EXPECT_EQ(f.acceleration, (Vec3{0, 0, -1})) << "the shake is over";

  in.setTextEntry(true);  // S is a letter while typing
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_S));
  in.sample(f);
  EXPECT_EQ(f.acceleration, (Vec3{0, 0, -1}));
  in.setTextEntry(false);
}

TEST(RenderSdlInput, SensorReadingBecomesGravityInG) {
  struct Case {
    float sdl[3];
    Vec3 want;
  } cases[] = {
      {{0, 0, SDL_STANDARD_GRAVITY}, {0, 0, -1}},          // flat, face up
      {{0, SDL_STANDARD_GRAVITY, 0}, {0, -1, 0}},          // held upright
      {{-SDL_STANDARD_GRAVITY / 2, 0, 0}, {0.5f, 0, 0}},  // right edge down
  };
  for (auto& c : cases) {
    // At rest a sensor reports the push that holds the device up, so the sign is turned round, and
    // the division by standard gravity gives units of g. Minus half of gravity in x becomes plus
    // 0.5.
    Vec3 a = SdlInput::accelerationFromSensor(c.sdl);
    EXPECT_NEAR(a.x, c.want.x, 1e-5);
    EXPECT_NEAR(a.y, c.want.y, 1e-5);
    EXPECT_NEAR(a.z, c.want.z, 1e-5);
  }
}

TEST(RenderSdlInput, FedSensorReadingsTiltInPlaceOfTheKeysAndWakeTheLoopOnAChange) {
  SdlInput in;
  InputFrame f;
  EXPECT_FALSE(in.hasSensor()) << "no reading yet: the keys tilt";
  in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  in.sample(f);
  EXPECT_FLOAT_EQ(f.acceleration.x, -0.6f);

  // The first reading switches the source for good in this test: the left key is still held, and
  // its -0.6 must not show up again.
  in.setSensorReading({0.3f, -0.4f, -0.866f});
  EXPECT_TRUE(in.hasSensor());
  EXPECT_TRUE(in.wantsFrames()) << "a new reading no frame has seen";
  in.sample(f);
  EXPECT_EQ(f.acceleration, (Vec3{0.3f, -0.4f, -0.866f})) << "the sensor, not the held key";
  EXPECT_FALSE(in.wantsFrames()) << "a held key no longer asks for frames";
  // A change of 0.01 in x must not wake a sleeping loop, while the step to 0.5 below must. Without
  // such a threshold a device lying on a table would keep drawing.
  in.setSensorReading({0.31f, -0.4f, -0.866f});
  EXPECT_FALSE(in.wantsFrames()) << "a tremor too small to matter";
  in.setSensorReading({0.5f, -0.4f, -0.766f});
  EXPECT_TRUE(in.wantsFrames());
}

// Quits the window from a routine after a wait of scene time.
class QuitAfter : public SceneBehaviour {
 public:
  // Keeps references to the window and the flag, so both have to outlive the running scene.
  QuitAfter(GameWindow& w, double seconds, bool& fired) : window_(w), seconds_(seconds), fired_(fired) {}
  void onStart() override { startRoutine(run()); }

 private:
  Routine run() {
    co_await wait(seconds_);
    // The flag is set before the quit is asked for, so it is there to read once the loop has
    // ended.
    fired_ = true;
    window_.requestQuit();
  }
  GameWindow& window_;
  double seconds_;
  bool& fired_;
};

// A drawn object whose routine quits the window after `seconds` of scene time.
void addQuitter(Scene& scene, GameWindow& window, double seconds, bool& fired) {
  SceneObject& o = scene.createObject("Quitter");
  o.addBehaviour(std::make_unique<QuitAfter>(window, seconds, fired));
  // The object has a size and an image so that the scene has something to present, which the
  // present counts rely on.
  o.setSize({9, 10});
  o.addImage().setColor({1, 0, 0, 1});
}

TEST(RenderWindow, IdleLoopSleepsUntilTheRoutineWakeUp) {
  // SDL reads this variable when its video part starts, so it has to be set before the window is
  // opened.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameWindow window;
  ASSERT_EQ(window.open("Keyhole test", 90, 160), "");
  Scene scene;
  bool fired = false;
  addQuitter(scene, window, 0.5, fired);

  // A watchdog, so a loop that never wakes fails instead of hanging.
  std::atomic<bool> done{false}, timedOut{false};
  std::thread watchdog([&] {
    // Waits up to 500 x 10 ms, or 5 seconds, in short steps, so that it ends soon after the loop
    // does. It then ends the loop through requestQuit(), called from this other thread.
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!done) {
      timedOut = true;
      window.requestQuit();
    }
  });
  int frames = 0;
  double longest = 0;
  WindowHooks hooks;
  hooks.beforeFrame = [&](double dt) {
    ++frames;
    longest = std::max(longest, dt);
  };
  window.run(scene, hooks);
  // Set before the join. Otherwise the watchdog would run its full 5 seconds and report a timeout
  // for a loop that had ended well.
  done = true;
  watchdog.join();

  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(fired);
  EXPECT_GE(scene.time(), 0.5);
  // Half a second at the loop's 120 frames a second cap would be 60 frames; idling, a handful.
  EXPECT_LE(frames, 6);
  // One sleep to the wake-up, and one frame that catches the scene up to it (not 0.1 s steps).
  EXPECT_GE(longest, 0.45);
  EXPECT_LE(longest, 0.6);
  EXPECT_GE(window.presentCount(), 1u);
  // One present would do for a still scene. The bound leaves room for a frame or two more at the
  // start and the end.
  EXPECT_LE(window.presentCount(), 3u) << "a still scene is drawn once, not every frame";
}

TEST(RenderWindow, PassesSkipWorkWhileIdleAndStillReachTheRoutineWakeUp) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameWindow window;
  ASSERT_EQ(window.open("Keyhole test", 90, 160), "");
  Scene scene;
  bool fired = false;
  addQuitter(scene, window, 0.5, fired);
  int frames = 0, passes = 0;
  double longest = 0;
  WindowHooks hooks;
  hooks.beforeFrame = [&](double dt) {
    ++frames;
    longest = std::max(longest, dt);
  };
  // As a browser's animation frames drive it: a pass about every 16 ms, for at most 5 s.
  while (passes < 300 && window.runOnce(scene, hooks)) {
    ++passes;
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  EXPECT_TRUE(fired) << "the wake-up came in scene time, which stands still between skipped passes";
  EXPECT_LT(passes, 300) << "the quit ended the passes";
  EXPECT_GE(scene.time(), 0.5);
  // Half a second of passes 16 ms apart is about 31 passes, so at most 6 frames means that most of
  // them did no work.
  EXPECT_LE(frames, 6) << "passes with nothing to do make no frame";
  EXPECT_GE(longest, 0.45) << "one frame catches the scene up to the wake-up";
  EXPECT_LE(longest, 0.6);
}

// A host that asks for a pass only when secondsUntilNextPass() says (the browser's
// resting loop): it still reaches the routine's wake-up, in a few passes instead of ~30.
TEST(RenderWindow, ARestingHostReachesTheRoutineWakeUpInAFewPasses) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameWindow window;
  ASSERT_EQ(window.open("Keyhole test", 90, 160), "");
  Scene scene;
  bool fired = false;
  addQuitter(scene, window, 0.5, fired);
  int passes = 0;
  double longestRest = 0;
  while (passes < 100 && window.runOnce(scene)) {
    ++passes;
    const double rest = window.secondsUntilNextPass();
    ASSERT_TRUE(std::isfinite(rest)) << "a routine's wake-up is planned for, not left to an event";
    longestRest = std::max(longestRest, rest);
    // Sleeps at least 16 ms even when no rest is allowed, as a browser would not call again
    // sooner. A rest of almost half a second is slept in one go.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::max(rest, 0.016)));
  }
  EXPECT_TRUE(fired);
  EXPECT_LE(passes, 8);
  EXPECT_GE(longestRest, 0.4) << "the host rested until about the wake-up";
  EXPECT_LE(longestRest, 0.55);
}

// A still scene may rest for good; idle work left or new input keeps passes coming.
TEST(RenderWindow, AStillSceneRestsUntilAnEventUnlessIdleWorkIsLeft) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameWindow window;
  ASSERT_EQ(window.open("Keyhole test", 90, 160), "");
  Scene scene;
  SceneObject& o = scene.createObject("Box");
  o.setSize({9, 10});
  o.addImage().setColor({1, 0, 0, 1});
  int workLeft = 3;
  WindowHooks hooks;
  // Returns true with 2 and then 1 piece left, and false from the third call on. Later calls go
  // below zero and still return false.
  hooks.whenIdle = [&] { return --workLeft > 0; };
  EXPECT_EQ(window.secondsUntilNextPass(), 0) << "before the first pass";
  std::vector<double> rests;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(window.runOnce(scene, hooks));
    rests.push_back(window.secondsUntilNextPass());
  }
  // The first frame, then the pass after it, then idle passes while work is left.
  EXPECT_EQ(rests.front(), 0) << "a pass that drew is followed by another";
  EXPECT_TRUE(std::isinf(rests.back())) << "nothing left to do: only an event wakes it";
  int zeros = 0;
  for (double r : rests) zeros += r == 0;
  // The three are the pass that drew the first frame and the two idle calls that reported more
  // work.
  EXPECT_GE(zeros, 3) << "each piece of idle work asks for the next pass";

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // The press is at the middle of the 90 x 160 window.
  e.button.x = 45, e.button.y = 80;
  SDL_PushEvent(&e);
  ASSERT_TRUE(window.runOnce(scene, hooks));
  EXPECT_EQ(window.secondsUntilNextPass(), 0) << "a press is input no frame has seen yet";
}

TEST(RenderWindow, OwnersTimerWakesTheIdleLoop) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameWindow window;
  ASSERT_EQ(window.open("Keyhole test", 90, 160), "");
  Scene scene;
  std::atomic<bool> done{false}, timedOut{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!done) {
      timedOut = true;
      window.requestQuit();
    }
  });
  // A timer of the owner's, driven by frame time (as the ad stand-in's polling is).
  double ownClock = 0, longest = 0;
  int frames = 0;
  WindowHooks hooks;
  hooks.beforeFrame = [&](double dt) {
    ++frames;
    ownClock += dt;
    longest = std::max(longest, dt);
  };
  // The time left shrinks with the same clock that the quit check reads, so waking and quitting
  // agree. The scene is empty, so nothing but this hook can wake the loop before the watchdog
  // does.
  hooks.secondsToNextWake = [&] { return 0.3 - ownClock; };
  hooks.wantsQuit = [&] { return ownClock >= 0.3; };
  window.run(scene, hooks);
  done = true;
  watchdog.join();
  EXPECT_FALSE(timedOut);
  EXPECT_LE(frames, 5);
  // One long frame shows that the loop slept for most of the 0.3 seconds in one go instead of
  // counting them off in short frames.
  EXPECT_GE(longest, 0.25);
}

TEST(RenderWindow, QuitRequestsEndTheLoop) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameWindow window;
  ASSERT_EQ(window.open("Keyhole test"), "");
  Scene scene;
  int frames = 0;
  WindowHooks hooks;
  hooks.beforeFrame = [&](double) { ++frames; };
  // Asks to quit from the start, yet one frame is expected: the flag must not be read before the
  // first frame has run.
  hooks.wantsQuit = [&] { return true; };
  window.run(scene, hooks);
  EXPECT_EQ(frames, 1) << "the owner's flag, polled after the frame";

  frames = 0;
  // Clearing the hook leaves the request made inside the frame as the only way this run can end.
  hooks.wantsQuit = nullptr;
  hooks.beforeFrame = [&](double) {
    ++frames;
    window.requestQuit();
  };
  // The same window runs again after a quit, so an earlier request must not end the new run early.
  // A leftover one would also spoil the frame count.
  window.run(scene, hooks);
  EXPECT_EQ(frames, 1) << "a request made during the frame";

  // From another thread while the loop sleeps on a still scene: the request wakes it.
  frames = 0;
  hooks.beforeFrame = [&](double) { ++frames; };
  std::atomic<bool> done{false}, timedOut{false};
  // Waits 100 ms so that the loop has had time to go to sleep, then asks it to quit and gives it 3
  // seconds to end.
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    window.requestQuit();
    for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!done) {
      timedOut = true;
      // The rescue sends an SDL quit event instead of calling requestQuit() again, since that call
      // is what has just failed to wake the loop.
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  window.run(scene, hooks);
  done = true;
  other.join();
  EXPECT_FALSE(timedOut);
  EXPECT_LE(frames, 4);
}

}  // namespace
}  // namespace kh
