// What the single-tool rooms share: one object is carried with the pointer drag until
// its zone records anything at all (no name is compared); the room's touch steps then
// run at once, with the button still held. A drop that touched nothing slides back in
// 0.1 s. The room lays out its colliders so that the only thing the tool can touch is
// its target.
#pragma once
#include <functional>
#include <string>

#include "mechanics/pointer_drag.h"

namespace single_tool {

// `touched` runs with the carried object once the drag has ended (move is none).
inline kh::PointerDrag::Config toolTouches(std::string toolName, const kh::ObjRef* zoneRecord,
                                           std::function<void(kh::SceneObject& tool)> touched) {
  kh::PointerDrag::Config c;
  c.canPick = kh::PointerDrag::named(std::move(toolName));
  c.target = kh::PointerDrag::TargetTest::Zone;
  c.zoneRecord = zoneRecord;
  c.accepts = kh::PointerDrag::touchedAnything();
  c.onSuccess = [touched = std::move(touched)](kh::SceneObject& tool, kh::SceneObject&) { touched(tool); };
  c.release = kh::PointerDrag::Release::SnapBack;
  return c;
}

}  // namespace single_tool
