// Bookkeeping of trigger overlaps between steps: which pairs started, lasted or ended.
//
// Each tracked collider has a serial in tracking order; a pair is keyed by its two serials
// (lower first), which gives the stable order hooks are sent in. Buffers are reused from
// step to step, so a steady scene allocates nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/scene_object.h"

namespace kh {

struct OverlapPair {
  uint64_t low = 0, high = 0;  // serials, low < high
  ObjRef a, b;                 // the objects of low and high
  bool involves(const SceneObject* o) const { return a == o || b == o; }
};

enum class ZoneEvent { Enter, Stay, Exit };

struct ZoneNotice {
  ZoneEvent event;
  OverlapPair pair;
};

class OverlapPairs {
 public:
  // Start collecting this step's overlaps; add() takes each found pair (any order, repeats allowed).
  void begin() { next_.clear(); }
  void add(uint64_t serialA, const ObjRef& a, uint64_t serialB, const ObjRef& b);
  // Nothing moved since the last step: the same pairs carry on.
  void carryOn() { next_ = live_; }
  // Compares with the last step: appends enters and stays to `touching` and the pairs that
  // parted to `ended`, both in pair order. The pairs found become the live ones.
  void finish(std::vector<ZoneNotice>& touching, std::vector<OverlapPair>& ended);
  // A collider left the world: its live pairs are moved to out, to get their exits.
  void dropSerial(uint64_t serial, std::vector<OverlapPair>& out);
  size_t liveCount() const { return live_.size(); }

 private:
  std::vector<OverlapPair> live_, next_;
};

}  // namespace kh
