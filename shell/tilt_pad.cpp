/*
 * Turns a drag on the pad into a tilt override on the scene's input. A press starts the drag, and
 * each frame while it lasts follow() converts the pointer to pad units, sets the override and
 * moves the knob. Release, a pointer no longer held and a disable all end in letGo().
 */
#include "shell/tilt_pad.h"

#include <algorithm>
#include <cmath>

#include "platform/content/behaviour_registry.h"
#include "platform/scene/scene.h"

// For offset (3, 4) the length 5 scales it to (0.6, 0.8), giving x 0.36, y 0.48 and z -0.8.
kh::Vec3 TiltPad::tiltFor(kh::Vec2 offset) {
  float len = offset.length();
  if (len > 1) offset = offset * (1 / len);
  float x = offset.x * kMaxG, y = offset.y * kMaxG;
  return {x, y, -std::sqrt(std::max(0.0f, 1 - x * x - y * y))};
}

void TiltPad::follow(kh::Vec2 world) {
  kh::SceneObject& pad = object();
  const float radius = 0.5f * std::min(pad.size().x, pad.size().y);
  if (!(radius > 0)) return;
  kh::Vec2 local = pad.worldMatrix().inverse().apply(world);
  kh::Vec2 offset = local * (1 / radius);
  if (float len = offset.length(); len > 1) offset = offset * (1 / len);
  scene().input().setTiltOverride(tiltFor(offset));
  if (kh::SceneObject* k = knob.get()) {
    // The knob stays inside the rim.
    const float travel = std::max(0.0f, radius - 0.5f * k->size().x);
    // A pad of radius 100 with a knob 60 wide leaves 70 of travel.
    kh::Vec3 want{offset.x * travel, offset.y * travel, 0};
    if (!(k->localPosition() == want)) k->setLocalPosition(want);
  }
}

void TiltPad::letGo() {
  // Without a drag the override may belong to someone else, such as the shake button, and must
  // stay.
  if (!dragging_) return;
  dragging_ = false;
  scene().input().setTiltOverride(std::nullopt);
  if (kh::SceneObject* k = knob.get()) k->setLocalPosition({0, 0, 0});
}

void TiltPad::onPointerDown(const kh::PointerEventData& e) {
  dragging_ = true;
  follow(e.worldPos);
}

void TiltPad::onPointerUp(const kh::PointerEventData&) { letGo(); }

void TiltPad::onFrame() {
  if (!dragging_) return;
  kh::Input& in = scene().input();
  if (!in.pointerHeld()) return letGo();
  follow(scene().camera().screenToWorld(in.pointerPosition()));
}

void TiltPad::onDisable() { letGo(); }

KH_REGISTER_BEHAVIOUR(TiltPad) { c.field("knob", &TiltPad::knob); }
