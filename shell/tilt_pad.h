// TiltPad: the on-screen stand-in for tilting the phone. Dragging from the pad's centre
// tilts the room that way, up to kMaxG at the rim (as much as a held arrow key); letting
// go levels it again. It feeds the same tilt reading as the sensor, so the rooms' rules
// do not change.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

class TiltPad : public kh::SceneBehaviour {
 public:
  static constexpr float kMaxG = 0.6f;

  kh::ObjRef knob;  // follows the finger inside the pad

  // The reading for a drag to `offset` from the centre, in units of the pad's radius
  // (clamped to the rim): x and y tilt, z keeps the reading about 1 g long.
  static kh::Vec3 tiltFor(kh::Vec2 offset);

  void onPointerDown(const kh::PointerEventData& e) override;
  void onPointerUp(const kh::PointerEventData& e) override;
  void onFrame() override;
  void onDisable() override;

 private:
  void follow(kh::Vec2 world);
  void letGo();

  bool dragging_ = false;
};
