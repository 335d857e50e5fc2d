// L33_Intersect: the overlap zone of level 33, on the bomb and on the matches. It records on
// enter and stay and clears on exit, like every zone of its kind, in the one record its
// class shares; it also keeps what its own object overlaps, so the room can ask about the
// object it carries: one lying still on or near the bomb's place must not speak for it.
#pragma once
#include <string_view>
#include <vector>

#include "mechanics/overlap_zone.h"

class L33_Intersect : public kh::RecordOnEnterAndStayZone<L33_Intersect> {
  using Base = kh::RecordOnEnterAndStayZone<L33_Intersect>;

 public:
  void onZoneEnter(kh::SceneObject& other) override;
  void onZoneStay(kh::SceneObject& other) override;
  void onZoneExit(kh::SceneObject& other) override;
  void onDisable() override;

  // What this zone's own object overlaps by that name, or none.
  kh::SceneObject* touching(std::string_view name) const;

 private:
  void note(kh::SceneObject& other);
  std::vector<kh::ObjRef> touching_;
};
