#include "shell/focus_carry.h"

#include <algorithm>
#include <cmath>

#include "platform/input/carriers.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"

namespace focus_carry {

namespace {

using kh::SceneObject;
using kh::Vec2;

bool hearsPointer(const SceneObject& o) {
  return o.pointerEvents() && !o.pointerEvents()->onDown.empty() && o.image() && o.image()->enabled() &&
         o.image()->raycastTarget() && o.size().x != 0 && o.size().y != 0;
}

bool hasCollider(const SceneObject& o) { return o.collider() && o.collider()->enabled; }

Vec2 worldCentre(const SceneObject& o) {
  Vec2 local = o.collider() ? o.collider()->offset
                            : Vec2{(0.5f - o.pivot().x) * o.size().x, (0.5f - o.pivot().y) * o.size().y};
  return o.worldMatrix().apply(local);
}

bool within(const SceneObject* carried, const SceneObject& o) {
  return carried && (carried == &o || carried->isAncestorOf(&o));
}

void collectPlaces(SceneObject& o, const SceneObject* carried, std::vector<SceneObject*>& out) {
  if (within(carried, o)) return;
  if (&o != &o.scene().root() && (hasCollider(o) || hearsPointer(o))) out.push_back(&o);
  for (auto& c : o.children())
    if (c->activeInHierarchy()) collectPlaces(*c, carried, out);
}

Vec2 direction(kh::NavKey k) {
  switch (k) {
    case kh::NavKey::Up:
    case kh::NavKey::NudgeUp: return {0, -1};
    case kh::NavKey::Down:
    case kh::NavKey::NudgeDown: return {0, 1};
    case kh::NavKey::Left:
    case kh::NavKey::NudgeLeft: return {-1, 0};
    case kh::NavKey::Right:
    case kh::NavKey::NudgeRight: return {1, 0};
    default: return {0, 0};
  }
}

bool isNudge(kh::NavKey k) {
  return k == kh::NavKey::NudgeUp || k == kh::NavKey::NudgeDown || k == kh::NavKey::NudgeLeft ||
         k == kh::NavKey::NudgeRight;
}

Vec2 onScreen(kh::Scene& scene, Vec2 p) {
  const kh::Camera& cam = scene.camera();
  const float m = 2;
  return {std::clamp(p.x, cam.offsetX + m, cam.offsetX + cam.screenWidth - m),
          std::clamp(p.y, cam.offsetY + m, cam.offsetY + cam.screenHeight - m)};
}

// A free step goes to the next line of a grid laid from the screen's centre (at least
// half a step on), so that the steps land on the same points wherever a carry started.
Vec2 freeStep(kh::Scene& scene, Vec2 from, Vec2 dir, float step) {
  const kh::Camera& cam = scene.camera();
  const Vec2 centre{cam.offsetX + 0.5f * cam.screenWidth, cam.offsetY + 0.5f * cam.screenHeight};
  // The next line at least half a step on, so that every step shows.
  auto next = [step](float v, float c, float sign) {
    if (sign == 0) return v;
    float k = (v - c) / step;
    float line = sign > 0 ? std::floor(k + 0.5f) + 1 : std::ceil(k - 0.5f) - 1;
    return c + line * step;
  };
  return {next(from.x, centre.x, dir.x), next(from.y, centre.y, dir.y)};
}

}  // namespace

Vec2 pressPoint(kh::Scene& scene, const SceneObject& o) { return scene.camera().worldToScreen(worldCentre(o)); }

Kind kindOf(kh::Scene& scene, const SceneObject& o) { return kindOf(scene, o, kh::Carrier::activeIn(scene)); }

Kind kindOf(kh::Scene& scene, const SceneObject& o, const std::vector<const kh::Carrier*>& carriers) {
  if (hearsPointer(o)) return Kind::Carry;  // a press, and the pointer brought onto another
  if (!hasCollider(o)) return Kind::None;
  const bool picked = std::any_of(carriers.begin(), carriers.end(), [&](const kh::Carrier* c) { return c->picks(o); });
  // A room with no drag that reads a held finger on its own colliders (a rubbing, a
  // swing); a room being tilted has walls and balls there, not things to press.
  const bool held = carriers.empty() && !o.collider()->isTrigger && !scene.input().tiltWanted();
  if (!picked && !held) return Kind::None;
  // Only what a press at its centre would really find: nothing lies over it there.
  if (scene.physics().pointQuery(worldCentre(o)) != &o) return Kind::None;
  return picked ? Kind::Carry : Kind::Hold;
}

Vec2 stepFrom(kh::Scene& scene, Vec2 from, kh::NavKey key, const SceneObject* carried) {
  std::vector<SceneObject*> places;
  collectPlaces(scene.root(), carried, places);
  const float free = kFreeStep * scene.camera().screenHeight;
  if (key == kh::NavKey::Next || key == kh::NavKey::Previous) {
    if (places.empty()) return from;
    // The place nearest the pointer counts as where it is; Tab goes on from there.
    size_t at = places.size();
    float best = 0.5f * free;
    for (size_t i = 0; i < places.size(); ++i) {
      float d = (pressPoint(scene, *places[i]) - from).length();
      if (d < best) best = d, at = i;
    }
    const size_t n = places.size();
    size_t next = at == n ? (key == kh::NavKey::Next ? 0 : n - 1)
                          : (key == kh::NavKey::Next ? (at + 1) % n : (at + n - 1) % n);
    return onScreen(scene, pressPoint(scene, *places[next]));
  }
  const Vec2 dir = direction(key);
  if (dir.x == 0 && dir.y == 0) return from;
  if (!isNudge(key)) {
    Vec2 best = from;
    float bestScore = 1e30f;
    for (SceneObject* p : places) {
      Vec2 v = pressPoint(scene, *p) - from;
      float along = v.x * dir.x + v.y * dir.y;
      float across = std::fabs(v.x * dir.y - v.y * dir.x);
      if (along < 0.5f * free || across > along) continue;  // not that way
      float score = along + 2.5f * across;
      if (score < bestScore) bestScore = score, best = pressPoint(scene, *p);
    }
    if (bestScore < 1e30f) return onScreen(scene, best);
  }
  return onScreen(scene, freeStep(scene, from, dir, free));
}

SceneObject* placeAt(kh::Scene& scene, Vec2 at, const SceneObject* carried) {
  std::vector<SceneObject*> places;
  collectPlaces(scene.root(), carried, places);
  const float near = 0.5f * kFreeStep * scene.camera().screenHeight;
  SceneObject* found = nullptr;
  for (SceneObject* p : places)
    if ((pressPoint(scene, *p) - at).length() < near) found = p;  // the topmost
  return found;
}

// Every move of the keys' pointer needs a frame to be seen: the loop must not sleep on it.
void KeyCarry::point(kh::Scene& scene, std::optional<kh::KeyPointer> p) {
  const std::optional<kh::KeyPointer>& now = scene.input().keyPointer();
  const bool same = now.has_value() == p.has_value() &&
                    (!p || (now->at == p->at && now->held == p->held && now->followsPress == p->followsPress));
  if (same) return;
  scene.input().setKeyPointer(p);
  scene.markChanged();
}

void KeyCarry::start(kh::Scene& scene, SceneObject& o, Kind kind) {
  if (kind == Kind::None) return;
  object_ = o.ref();
  origin_ = at_ = pressPoint(scene, o);
  frames_ = 0;
  state_ = kind == Kind::Hold ? State::Holding : State::Carrying;
  heldThrough_ = true;
  movedHeld_ = false;
  point(scene, std::nullopt);
  point(scene, kh::KeyPointer{at_, true, kind == Kind::Hold});
}

bool KeyCarry::carriedByARoom(kh::Scene& scene) const {
  for (const kh::Carrier* c : kh::Carrier::activeIn(scene))
    if (c->carried() && c->carried() == object_.get()) return true;
  return false;
}

void KeyCarry::release(kh::Scene& scene) {
  point(scene, kh::KeyPointer{at_, false});
  state_ = State::Releasing;
}

void KeyCarry::cancel(kh::Scene& scene) {
  if (state_ == State::Idle) return;
  point(scene, std::nullopt);
  state_ = State::Idle;
  object_ = {};
}

void KeyCarry::frame(kh::Scene& scene) {
  kh::Input& in = scene.input();
  ++frames_;
  switch (state_) {
    case State::Idle: return;
    case State::Releasing:
      point(scene, std::nullopt);  // the pointer went up last frame: the real one again
      state_ = State::Idle;
      return;
    case State::Returning: release(scene); return;
    case State::Holding:
      // The pointer follows the key: let go, it went up with it (or goes up now).
      // A quick tap is held for one frame first: let go in the next.
      if (!object_ || (!in.pressHeld() && in.pointerFromKeys() && in.pointerHeld())) release(scene);
      else if (!in.pressHeld() && in.pointerFromKeys()) cancel(scene);
      return;
    case State::Carrying: break;
  }
  if (!object_ || !object_->activeInHierarchy()) {
    release(scene);
    return;
  }
  // A room's drag took the object at the first frame; once it no longer carries it, the
  // room has taken it at its place (or refused it): the carry is over.
  const bool carried = carriedByARoom(scene);
  if (frames_ >= 2 && !carried && !hearsPointer(*object_)) {
    release(scene);
    return;
  }
  // Held down through the moves and let go: put down there, as a finger lifted would be
  // (a quick press instead picks up until the next).
  if (heldThrough_ && !in.pressHeld()) {
    heldThrough_ = false;
    if (movedHeld_) {
      release(scene);
      return;
    }
  }
  if (in.backKeyDown()) {
    at_ = origin_;  // back where it came from, then let go
    point(scene, kh::KeyPointer{at_, true});
    state_ = State::Returning;
    return;
  }
  for (kh::NavKey k : in.navKeys()) {
    if (k == kh::NavKey::Press) {
      release(scene);
      return;
    }
    at_ = stepFrom(scene, at_, k, object_.get());
    if (heldThrough_) movedHeld_ = true;
  }
  point(scene, kh::KeyPointer{at_, true});
}

}  // namespace focus_carry
