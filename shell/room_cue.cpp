/*
 * Plans and plays the wave of glints over a new room. roomShown waits for the next frame, then
 * startWave collects the room's reachable controls once, sorts them and schedules one shine for
 * each; shine borrows a hidden glint from the pool, fits it to its control and hides it when its
 * tweens end. roomGone cancels all of this at any point, so nothing of an old room's wave reaches
 * the next.
 */
#include "shell/room_cue.h"

#include <algorithm>
#include <cmath>

#include "platform/content/behaviour_registry.h"
#include "platform/scene/clone.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"
#include "shell/focus_order.h"

namespace {

using kh::SceneObject;
using kh::Vec2;

// Top row first, each row from left to right; centres this close in height share a row.
void sortInReadingOrder(kh::Scene& scene, std::vector<SceneObject*>& controls) {
  const float rowSlack = 0.03f * scene.camera().screenHeight;
  auto centre = [&](SceneObject* o) { return focus_order::screenCentre(scene, *o); };
  // Sorted in two passes, because "about the same height" is not transitive and cannot serve as a
  // sort order by itself.
  std::stable_sort(controls.begin(), controls.end(),
                   [&](SceneObject* a, SceneObject* b) { return centre(a).y < centre(b).y; });
  for (size_t row = 0; row < controls.size();) {
    // A row is measured from its topmost control, so it cannot drift: with a slack of 30 pixels,
    // centres at 100, 120 and 140 give a row of two and then a new one.
    const float top = centre(controls[row]).y;
    size_t end = row + 1;
    while (end < controls.size() && centre(controls[end]).y - top <= rowSlack) ++end;
    std::stable_sort(controls.begin() + row, controls.begin() + end,
                     [&](SceneObject* a, SceneObject* b) { return centre(a).x < centre(b).x; });
    row = end;
  }
}

bool stillTakesTaps(const SceneObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (o.button()) return o.button()->acceptsTaps();
  if (o.toggle()) return o.toggle()->interactable();
  if (o.inputField()) return o.inputField()->interactable();
  return false;
}

}  // namespace

void RoomCue::roomShown(int levelNumber, SceneObject& room) {
  roomGone();
  if (!cued_.insert(levelNumber).second) return;  // once a run: a restart or a return shows none
  room_ = room.ref();
  startRoutine(AfterRoomStarts());
}

kh::Routine RoomCue::AfterRoomStarts() {
  co_await kh::wait(0);  // the room's own start hooks have run by the next frame
  startWave();
}

void RoomCue::roomGone() {
  stopAllRoutines();
  scene().tweens().killOwnedBy(this);
  // The killed tweens no longer reach the callback that hides their glint.
  hideGlints();
  room_ = {};
}

void RoomCue::startWave() {
  SceneObject* room = room_.get();
  if (!room) return;
  // Taken once, as the room starts: what it reveals later is never cued.
  std::vector<SceneObject*> controls = focus_order::reachableControlsIn(scene(), *room).controls;
  sortInReadingOrder(scene(), controls);
  const size_t n = controls.size();
  // With the default times, 5 controls start 0.18 s apart, as 1.1 / 4 is longer; 12 controls start
  // 0.1 s apart, so the last still starts 1.1 s after the first. A single control has no gap to
  // divide by.
  const double step = n > 1 ? std::min<double>(stepSeconds, waveSeconds / double(n - 1)) : 0;
  for (size_t i = 0; i < n; ++i) {
    kh::ObjRef control = controls[i]->ref();
    play(kh::TweenSequence().appendInterval(delay + step * double(i)).appendCallback([this, control] { shine(control); }));
  }
}

void RoomCue::shine(kh::ObjRef control) {
  SceneObject* c = control.get();
  // Checked again when the glint is due: the control may have gone or been switched off since the
  // wave was planned.
  if (!c || !stillTakesTaps(*c)) return;
  SceneObject* g = freeGlint();
  if (!g) return;
  // Centred on the control and about its size, in the layer's own units.
  Vec2 corners[4];
  c->worldCorners(corners);
  const kh::Affine toLayer = object().worldMatrix().inverse();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 w : corners) {
    Vec2 l = toLayer.apply(w);
    x0 = std::min(x0, l.x), y0 = std::min(y0, l.y), x1 = std::max(x1, l.x), y1 = std::max(y1, l.y);
  }
  // The side of a square of equal area: 200 by 50 gives 100. A very small or large control is held
  // to minSize or maxSize.
  const float side = std::clamp(std::sqrt((x1 - x0) * (y1 - y0)), minSize, maxSize);
  g->setLocalPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
  g->setSize({side, side});
  g->setLocalScale({0, 0, 1});
  g->setLocalEulerAngles({0, 0, 0});
  g->setActive(true);
  kh::ObjRef glintRef = g->ref();
  play(kh::TweenSequence()
           .append(kh::Tween::scale(*g, {1, 1, 1}, riseSeconds))
           .append(kh::Tween::scale(*g, {0, 0, 1}, fadeSeconds))
           .appendCallback([glintRef] {
             if (SceneObject* o = glintRef.get()) o->setActive(false);
           }));
  play(kh::Tween::rotateLocal(*g, {0, 0, turnDegrees}, riseSeconds + fadeSeconds));
}

SceneObject* RoomCue::freeGlint() {
  SceneObject* authored = glint.get();
  if (!authored) return nullptr;
  if (pool_.empty()) pool_.push_back(glint);
  // A hidden glint counts as free; shine shows it at once, so the next call passes it over.
  for (auto& r : pool_)
    if (SceneObject* g = r.get(); g && !g->activeSelf()) return g;
  // All busy: one more copy of the authored glint, kept for the next wave.
  SceneObject& copy = kh::cloneObject(*authored, *authored->parent());
  copy.setActive(false);
  pool_.push_back(copy.ref());
  return &copy;
}

void RoomCue::hideGlints() {
  for (auto& r : pool_)
    if (SceneObject* g = r.get(); g && g->activeSelf()) g->setActive(false);
}

KH_REGISTER_BEHAVIOUR(RoomCue) {
  c.field("glint", &RoomCue::glint);
  c.field("delay", &RoomCue::delay);
  c.field("waveSeconds", &RoomCue::waveSeconds);
  c.field("stepSeconds", &RoomCue::stepSeconds);
  c.field("riseSeconds", &RoomCue::riseSeconds);
  c.field("fadeSeconds", &RoomCue::fadeSeconds);
  c.field("turnDegrees", &RoomCue::turnDegrees);
  c.field("minSize", &RoomCue::minSize);
  c.field("maxSize", &RoomCue::maxSize);
}
