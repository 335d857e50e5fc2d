// Small shared pieces for the engine tests: a behaviour that writes its hooks to a log,
// a fixed-step frame runner, and a pixel canvas with a scripted pointer.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/widgets.h"

namespace kh::test {

using Log = std::vector<std::string>;
constexpr double kDt = 1.0 / 60.0;

inline void runFrames(Scene& scene, int n) {
  for (int i = 0; i < n; ++i) scene.frame(kDt);
}

// Lines of the log that start with `prefix` (one probe's own hooks).
inline Log linesOf(const Log& log, const std::string& prefix) {
  Log out;
  for (auto& l : log)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// Writes "name:hook" for every hook it gets; each hook can also run an action after logging.
class Probe : public SceneBehaviour {
 public:
  Probe(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
  ~Probe() override { mark("freed"); }

  std::function<void()> onWakeDo, onEnableDo, onStartDo, onFrameDo, onDisableDo, onDestroyDo;

  void onWake() override { run("wake", onWakeDo); }
  void onEnable() override { run("enable", onEnableDo); }
  void onStart() override { run("start", onStartDo); }
  void onFrame() override { run("frame", onFrameDo); }
  void onDisable() override { run("disable", onDisableDo); }
  void onDestroy() override { run("destroy", onDestroyDo); }
  void mark(const std::string& what) { log_->push_back(name_ + ":" + what); }

 private:
  void run(const char* hook, const std::function<void()>& action) {
    mark(hook);
    if (action) {
      auto keep = action;  // the action may reassign itself
      keep();
    }
  }
  Log* log_;
  std::string name_;
};

// Adds a probe; `setup` runs before it is attached, since attaching to a shown object wakes it at once.
inline Probe& addProbe(SceneObject& o, Log& log, const std::string& name,
                       const std::function<void(Probe&)>& setup = {}) {
  auto p = std::make_unique<Probe>(log, name);
  if (setup) setup(*p);
  return static_cast<Probe&>(o.addBehaviour(std::move(p)));
}

// Authored pixels under a canvas scaled 10/1280: with the default camera one canvas pixel is
// one screen pixel, and canvas (0, 0) sits at the screen centre (360, 640).
inline Vec2 screenOf(Vec2 canvasPx) { return {360 + canvasPx.x, 640 - canvasPx.y}; }

struct PointerRig {
  Scene scene;
  ScriptedInput input;
  SceneObject* canvas = nullptr;

  PointerRig() {
    scene.setInputSource(&input);
    canvas = &scene.createObject("Canvas");
    canvas->setLocalScale({10.0f / 1280, 10.0f / 1280, 1});
  }
  // A rectangle with a raycast image, at a canvas pixel position.
  SceneObject& rect(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent ? parent : canvas);
    o.setLocalPosition({at.x, at.y, 0});
    o.setSize(size);
    o.addImage();
    return o;
  }
  SceneObject& button(const std::string& name, Vec2 at, int& clicks, SceneObject* parent = nullptr) {
    SceneObject& o = rect(name, at, {200, 100}, parent);
    o.addButton().onClick.push_back([&clicks] { ++clicks; });
    return o;
  }
  // One frame with the pointer at a canvas pixel position.
  void step(Vec2 canvasPx, bool held) {
    input.next.pointer = screenOf(canvasPx);
    input.next.pointerHeld = held;
    scene.frame(kDt);
  }
  void press(Vec2 at) { step(at, true); }
  void release(Vec2 at) { step(at, false); }
  void tap(Vec2 at) {
    press(at);
    release(at);
  }
  // Press at `from`, move in `steps` frames to `to`, release there.
  void drag(Vec2 from, Vec2 to, int steps = 10) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
      float k = static_cast<float>(i) / steps;
      step({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}, true);
    }
    release(to);
  }
  void edit(TextEdit e) {
    input.next.edits.push_back(std::move(e));
    scene.frame(kDt);
  }
};

}  // namespace kh::test
