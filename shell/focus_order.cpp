/*
 * Gathers the controls a player can reach on the screen and picks the one that a key moves the
 * focus to. A depth-first walk over the active objects fills a Reach in drawing order, and a layer
 * that covers the screen throws out what was gathered beneath it. The step function works on that
 * list, by position in it for Tab and by screen distance for the arrows, while scrollIntoView
 * shifts the scroll views around a control until it shows. Nothing is kept between calls and the
 * list holds plain pointers, so gather it again once the scene changes.
 */
#include "shell/focus_order.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "platform/input/carriers.h"
#include "shell/focus_carry.h"

namespace focus_order {

namespace {

using kh::SceneObject;
using kh::Vec2;

// An input field counts even with no graphic that takes raycasts.
bool catchesTaps(const SceneObject& o) {
  if (o.image() && o.image()->enabled() && o.image()->raycastTarget()) return true;
  if (o.text() && o.text()->enabled() && o.text()->raycastTarget()) return true;
  return o.inputField() != nullptr;
}

// The first widget found decides alone: a button that refuses taps rules the object out even if it
// also has a usable toggle.
bool takesPresses(const SceneObject& o) {
  if (o.button()) return o.button()->acceptsTaps();
  if (o.toggle()) return o.toggle()->interactable();
  if (o.inputField()) return o.inputField()->interactable();
  if (o.slider()) return o.slider()->interactable();  // moved by Left and Right
  return false;
}

// A tap reaches a control through its own graphic or a shown child's.
bool hasTapArea(const SceneObject& o) {
  if (o.size().x != 0 && o.size().y != 0 && catchesTaps(o)) return true;
  for (auto& c : o.children())
    if (c->activeInHierarchy() && hasTapArea(*c)) return true;
  return false;
}

struct ScreenBox {
  float x0, y0, x1, y1;
};

ScreenBox boxOf(kh::Scene& scene, const SceneObject& o) {
  Vec2 w[4];
  o.worldCorners(w);
  // Starts inside out so that the first corner sets all four sides; every corner is read because
  // rotation or mirroring can make any of them the extreme.
  ScreenBox b{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vec2 p : w) {
    Vec2 s = scene.camera().worldToScreen(p);
    b.x0 = std::min(b.x0, s.x), b.y0 = std::min(b.y0, s.y), b.x1 = std::max(b.x1, s.x), b.y1 = std::max(b.y1, s.y);
  }
  return b;
}

bool coversScreen(kh::Scene& scene, const SceneObject& o) {
  if (o.size().x == 0 || o.size().y == 0 || !catchesTaps(o)) return false;
  const kh::Camera& cam = scene.camera();
  ScreenBox b = boxOf(scene, o);
  const float slack = 1;
  return b.x0 <= cam.offsetX + slack && b.y0 <= cam.offsetY + slack && b.x1 >= cam.offsetX + cam.screenWidth - slack &&
         b.y1 >= cam.offsetY + cam.screenHeight - slack;
}

bool onScreen(kh::Scene& scene, const SceneObject& o) {
  const kh::Camera& cam = scene.camera();
  ScreenBox b = boxOf(scene, o);
  // Partly visible is enough, but a box that merely touches the edge is out.
  return b.x1 > cam.offsetX && b.y1 > cam.offsetY && b.x0 < cam.offsetX + cam.screenWidth &&
         b.y0 < cam.offsetY + cam.screenHeight;
}

struct Walk {
  kh::Scene& scene;
  std::vector<const kh::Carrier*> carriers;  // the room's drags, found once a walk
  Reach out;
};

// Expects an active object, since only children are checked here. Parents come before children and
// earlier siblings before later ones.
void walk(Walk& wk, SceneObject& o, bool inScroll) {
  kh::Scene& scene = wk.scene;
  Reach& out = wk.out;
  if (coversScreen(scene, o)) {
    // Clearing comes before the object's own test, so a covering layer that is itself a control
    // stays listed.
    out.controls.clear();  // all of it lies under this layer
    out.topLayer = &o;
  }
  // Controls in a scroll view count wherever they are scrolled to: the focus scrolls them in.
  const bool control = takesPresses(o) && hasTapArea(o);
  // A room's draggable objects (and what it reads a held finger on) take the focus too.
  const bool carried = !control && (o.collider() || o.pointerEvents()) &&
                       focus_carry::kindOf(scene, o, wk.carriers) != focus_carry::Kind::None;
  if ((control || carried) && (inScroll || onScreen(scene, o))) out.controls.push_back(&o);
  // Passed on to the children only: the scroll view itself must still be on screen to be listed.
  const bool scroll = inScroll || o.scrollView() != nullptr;
  for (auto& c : o.children())
    if (c->activeInHierarchy()) walk(wk, *c, scroll);
}

}  // namespace

Reach reachableControls(kh::Scene& scene) { return reachableControlsIn(scene, scene.root()); }

Reach reachableControlsIn(kh::Scene& scene, SceneObject& root) {
  Walk wk{scene, kh::Carrier::activeIn(scene), {}};
  if (root.activeInHierarchy()) walk(wk, root, false);
  // The result is a member of a local, which a plain return would copy.
  return std::move(wk.out);
}

kh::NavKey plainMove(kh::NavKey k) {
  switch (k) {
    case kh::NavKey::NudgeUp: return kh::NavKey::Up;
    case kh::NavKey::NudgeDown: return kh::NavKey::Down;
    case kh::NavKey::NudgeLeft: return kh::NavKey::Left;
    case kh::NavKey::NudgeRight: return kh::NavKey::Right;
    default: return k;
  }
}

Vec2 screenCentre(kh::Scene& scene, const SceneObject& o) {
  // The offset from pivot to middle: a width of 100 with pivot 0.25 gives x = 25.
  Vec2 local{(0.5f - o.pivot().x) * o.size().x, (0.5f - o.pivot().y) * o.size().y};
  return scene.camera().worldToScreen(o.worldMatrix().apply(local));
}

SceneObject* step(kh::Scene& scene, const std::vector<SceneObject*>& controls, SceneObject* current, kh::NavKey key) {
  if (controls.empty()) return nullptr;
  auto at = std::find(controls.begin(), controls.end(), current);
  const bool backwards = key == kh::NavKey::Previous;
  // A null or unlisted current control enters the list at the end the key comes from.
  if (at == controls.end()) return backwards ? controls.back() : controls.front();
  const size_t i = size_t(at - controls.begin()), n = controls.size();
  if (key == kh::NavKey::Next) return controls[(i + 1) % n];
  // Adding n first keeps the unsigned index from wrapping: i = 0 of 5 gives 4.
  if (backwards) return controls[(i + n - 1) % n];

  key = plainMove(key);
  Vec2 dir = key == kh::NavKey::Up     ? Vec2{0, -1}
             : key == kh::NavKey::Down ? Vec2{0, 1}
             : key == kh::NavKey::Left ? Vec2{-1, 0}
                                       : Vec2{1, 0};
  if (key != kh::NavKey::Up && key != kh::NavKey::Down && key != kh::NavKey::Left && key != kh::NavKey::Right)
    return current;
  Vec2 from = screenCentre(scene, *current);
  // Stays the answer when nothing lies that way, so the focus holds still.
  SceneObject* best = current;
  float bestScore = 1e30f;
  for (SceneObject* c : controls) {
    if (c == current) continue;
    Vec2 v = screenCentre(scene, *c) - from;
    float along = v.x * dir.x + v.y * dir.y;
    if (along < 1) continue;  // not that way
    float across = std::fabs(v.x * dir.y - v.y * dir.x);
    // Straight ahead wins over nearer ones off to the side.
    float score = along + 2.5f * across;
    // A control 100 ahead scores 100 and beats one 60 ahead and 30 aside, at 135. On a tie the
    // earlier one stays.
    if (score < bestScore) bestScore = score, best = c;
  }
  return best;
}

void scrollIntoView(SceneObject& control) {
  for (SceneObject* p = control.parent(); p; p = p->parent()) {
    kh::ScrollView* view = p->scrollView();
    if (!view || p->size().x == 0 || p->size().y == 0) continue;
    // The control's corners in the viewport's own units; the viewport spans its size.
    Vec2 w[4];
    control.worldCorners(w);
    // Measured afresh for each enclosing view, innermost first.
    kh::Affine inv = p->worldMatrix().inverse();
    float y0 = 1e30f, y1 = -1e30f, x0 = 1e30f, x1 = -1e30f;
    for (Vec2 c : w) {
      Vec2 l = inv.apply(c);
      y0 = std::min(y0, l.y), y1 = std::max(y1, l.y), x0 = std::min(x0, l.x), x1 = std::max(x1, l.x);
    }
    const float top = (1 - p->pivot().y) * p->size().y, bottom = -p->pivot().y * p->size().y;
    const float right = (1 - p->pivot().x) * p->size().x, left = -p->pivot().x * p->size().x;
    const float margin = 0.04f * p->size().y;
    Vec2 delta{0, 0};
    if (view->vertical) {
      // With height 200 and pivot 0.5, top is 100 and margin 8, so an upper edge at 110 gives -18.
      // A control past both edges is lined up by its top.
      if (y1 > top - margin) delta.y = (top - margin) - y1;
      else if (y0 < bottom + margin) delta.y = (bottom + margin) - y0;
    }
    if (view->horizontal) {
      if (x1 > right - margin) delta.x = (right - margin) - x1;
      else if (x0 < left + margin) delta.x = (left + margin) - x0;
    }
    if (delta.x != 0 || delta.y != 0) view->scrollBy(delta);
  }
}

}  // namespace focus_order
