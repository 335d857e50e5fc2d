/*
 * Tells started, lasting and ended trigger overlaps apart by walking two sorted lists. Pairs
 * gather unordered in next_; finish() sorts them and swaps them into live_. So live_ is already
 * sorted for the next comparison.
 */
#include "platform/physics/overlap_pairs.h"

#include <algorithm>

namespace kh {

namespace {

bool keyLess(const OverlapPair& x, const OverlapPair& y) {
  return x.low != y.low ? x.low < y.low : x.high < y.high;
}
bool keyEqual(const OverlapPair& x, const OverlapPair& y) { return x.low == y.low && x.high == y.high; }

}  // namespace

void OverlapPairs::add(uint64_t serialA, const ObjRef& a, uint64_t serialB, const ObjRef& b) {
  if (serialA == serialB) return;
  // The objects swap along with the serials, so a stays the object of low.
  if (serialA < serialB)
    next_.push_back({serialA, serialB, a, b});
  else
    next_.push_back({serialB, serialA, b, a});
}

void OverlapPairs::finish(std::vector<ZoneNotice>& touching, std::vector<OverlapPair>& ended) {
  std::sort(next_.begin(), next_.end(), keyLess);
  // Two overlapping triggers can each report the pair; unique drops only neighbours, hence the
  // sort first.
  next_.erase(std::unique(next_.begin(), next_.end(), keyEqual), next_.end());
  // Both lists are sorted: one merge walk classifies every pair.
  size_t i = 0;
  for (const OverlapPair& p : next_) {
    while (i < live_.size() && keyLess(live_[i], p)) ++i;
    bool lasted = i < live_.size() && keyEqual(live_[i], p);
    touching.push_back({lasted ? ZoneEvent::Stay : ZoneEvent::Enter, p});
  }
  // Live (1,2), (1,3) against found (1,3), (2,4): (1,2) ends, (1,3) stays, (2,4) enters.
  size_t j = 0;
  for (const OverlapPair& p : live_) {
    while (j < next_.size() && keyLess(next_[j], p)) ++j;
    if (j == next_.size() || !keyEqual(next_[j], p)) ended.push_back(p);
  }
  live_.swap(next_);
  next_.clear();
}

void OverlapPairs::dropSerial(uint64_t serial, std::vector<OverlapPair>& out) {
  for (const OverlapPair& p : live_)
    if (p.low == serial || p.high == serial) out.push_back(p);
  // Once out of live_, these pairs cannot be ended again by finish().
  std::erase_if(live_, [serial](const OverlapPair& p) { return p.low == serial || p.high == serial; });
}

}  // namespace kh
