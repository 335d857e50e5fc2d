// The seedable random source draws the same numbers for a seed on every platform: the
// engine's sequence is fixed by the language, and the mapping onto a range is our own (a
// standard distribution maps differently in each standard library, which made the browser
// build's rooms draw other shots and bottles than the desktop's).
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/random.h"

namespace kh {
namespace {

std::vector<int> draws(uint64_t seed, int min, int max, int n) {
  Random r(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.range(min, max));
  return out;
}

TEST(RandomSource, ASeedDrawsTheSameEverywhere) {
  EXPECT_EQ(draws(42, -30, 30, 6), (std::vector<int>{-24, 14, -20, 12, 11, -22}));
  EXPECT_EQ(draws(7, 0, 12, 4), (std::vector<int>{3, 6, 6, 6}));
}

TEST(RandomSource, StaysInItsHalfOpenRangeAndReachesBothEnds) {
  Random r(3);
  bool low = false, high = false;
  for (int i = 0; i < 5000; ++i) {
    const int v = r.range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    low |= v == -2;
    high |= v == 2;
  }
  EXPECT_TRUE(low && high);
  EXPECT_EQ(r.range(5, 5), 5);  // an empty range gives its start
  EXPECT_EQ(r.range(5, 1), 5);
  const int wide = r.range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
}  // namespace kh
