#include "platform/input/screen_orientation.h"

#include <gtest/gtest.h>

namespace {

// The pull of gravity in the phone's axes when the screen's right-hand side is lowered
// (the game should read +x: "tilted right"), for each way the phone can be held.
struct Held {
  int degrees;
  kh::Vec3 device;  // what the phone's own sensor reads
  const char* how;
};

TEST(ScreenAxes, ATiltTowardsTheScreensRightReadsAsRightHoweverThePhoneIsHeld) {
  const Held cases[] = {
      {0, {0.5f, 0, -0.8f}, "upright: the screen's right is the phone's right"},
      {90, {0, -0.5f, -0.8f}, "turned left: the screen's right is the phone's bottom"},
      {180, {-0.5f, 0, -0.8f}, "upside down: the screen's right is the phone's left"},
      {270, {0, 0.5f, -0.8f}, "turned right: the screen's right is the phone's top"},
      {-90, {0, 0.5f, -0.8f}, "turned right, told as -90"},
      {450, {0, -0.5f, -0.8f}, "turned left, told as 450"},
      {80, {0, -0.5f, -0.8f}, "nearly turned left snaps to it"},
  };
  for (const Held& c : cases) {
    const kh::Vec3 s = kh::screenAxes(c.device, c.degrees);
    EXPECT_FLOAT_EQ(s.x, 0.5f) << c.how;
    EXPECT_FLOAT_EQ(s.y, 0) << c.how;
    EXPECT_FLOAT_EQ(s.z, -0.8f) << c.how;
  }
}

TEST(ScreenAxes, ATiltTowardsTheScreensTopReadsAsUpHoweverThePhoneIsHeld) {
  const Held cases[] = {
      {0, {0, 0.5f, -0.8f}, "upright"},
      {90, {0.5f, 0, -0.8f}, "turned left: the screen's top is the phone's right"},
      {180, {0, -0.5f, -0.8f}, "upside down"},
      {270, {-0.5f, 0, -0.8f}, "turned right: the screen's top is the phone's left"},
  };
  for (const Held& c : cases) {
    const kh::Vec3 s = kh::screenAxes(c.device, c.degrees);
    EXPECT_FLOAT_EQ(s.x, 0) << c.how;
    EXPECT_FLOAT_EQ(s.y, 0.5f) << c.how;
  }
}

}  // namespace
