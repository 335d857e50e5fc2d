// The window's opening place: the largest 9:16 frame the usable area holds, centred below
// the title bar's allowance, never beyond the area.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/window_fit.h"

namespace kh {
namespace {

struct FitCase {
  SDL_Rect usable;
  SDL_Rect want;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, LargestPortraitFrameCentredInTheUsableArea) {
  const FitCase c = GetParam();
  const SDL_Rect got = fitPortrait(c.usable);
  EXPECT_EQ((std::vector<int>{got.x, got.y, got.w, got.h}), (std::vector<int>{c.want.x, c.want.y, c.want.w, c.want.h}));
  if (got.w != c.usable.w || got.h != c.usable.h) {
    EXPECT_EQ(got.w * 16, got.h * 9) << "keeps 9:16";
  }
  EXPECT_GE(got.x, c.usable.x);
  EXPECT_GE(got.y, c.usable.y);
  EXPECT_LE(got.x + got.w, c.usable.x + c.usable.w);
  EXPECT_LE(got.y + got.h, c.usable.y + c.usable.h);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowFit,
    ::testing::Values(
        FitCase{{0, 0, 1366, 768}, {480, 44, 405, 720}},          // a laptop: height decides
        FitCase{{0, 27, 1366, 741}, {489, 73, 387, 688}},         // ...less a panel at the top
        FitCase{{0, 0, 800, 600}, {242, 40, 315, 560}},           // smaller than the old fixed window
        FitCase{{1920, 0, 1080, 1920}, {1933, 44, 1053, 1872}},  // a portrait screen right of another
        FitCase{{0, 0, 300, 1000}, {1, 256, 297, 528}},           // narrow: width decides
        FitCase{{0, 0, 200, 300}, {28, 37, 144, 256}},            // tiny: a shorter bar
        FitCase{{5, 5, 8, 8}, {5, 5, 8, 8}}));                    // no room for 9x16: the whole area

}  // namespace
}  // namespace kh
