// What the slot-matching rooms share: loose items carried with the pointer drag onto
// their marked places. Each item carries the room's record zone, so the zone class's
// `intersect` names the place (or item) that the carried item overlaps. Which item fits
// which place is a table of name pairs; a drop anywhere else slides back in 0.1 s.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mechanics/pointer_drag.h"
#include "platform/physics/physics.h"

namespace slot_room {

// (item name, place name) pairs.
using Pairs = std::vector<std::pair<std::string, std::string>>;

inline bool matches(const Pairs& pairs, const kh::SceneObject& item, const kh::SceneObject& place) {
  for (const auto& [i, p] : pairs)
    if (item.name() == i && place.name() == p) return true;
  return false;
}

inline std::vector<std::string> itemNames(const Pairs& pairs) {
  std::vector<std::string> names;
  for (const auto& pair : pairs) names.push_back(pair.first);
  return names;
}

// Placement tested in every frame while carrying: the moment the carried item overlaps
// its place, the drag ends and `placed` runs (item, place), with the button still held.
inline kh::PointerDrag::Config placeWhileCarrying(const Pairs& pairs, const kh::ObjRef* zoneRecord,
                                                  std::function<void(kh::SceneObject&, kh::SceneObject&)> placed) {
  kh::PointerDrag::Config c;
  c.canPick = kh::PointerDrag::namedAnyOf(itemNames(pairs));
  c.target = kh::PointerDrag::TargetTest::Zone;
  c.zoneRecord = zoneRecord;
  c.accepts = [&pairs](const kh::SceneObject& item, const kh::SceneObject& place) { return matches(pairs, item, place); };
  c.onSuccess = std::move(placed);
  c.release = kh::PointerDrag::Release::SnapBack;
  return c;
}

// Snaps an item onto its place: it stands there at once and can no longer be picked.
inline void snapInto(kh::SceneObject& item, const kh::SceneObject& place) {
  item.setPosition(place.position());
  if (item.collider()) item.collider()->enabled = false;
}

}  // namespace slot_room
