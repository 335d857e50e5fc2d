// Benchmarks of content: loading (parse and check) and instantiating a generated
// 200-object room, and headless frames of a scene holding it with 20 looping tweens.
// The room is written to a temporary directory when the first benchmark needs it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"

namespace {

using namespace kh;
namespace fs = std::filesystem;

// One root, 9 panels and 190 items make up the 200, and the constructor of BenchContent aborts if
// the loaded template counts otherwise.
constexpr int kObjects = 200;
constexpr int kPanels = 9;
constexpr int kMovers = 20;

// The room's script. One endless tween per mover gives the frame benchmark steady work, and its
// fields and handlers give the loader references and button calls to bind.
class BenchRoom : public SceneBehaviour {
 public:
  std::vector<ObjRef> movers;
  TextRef score;
  SpriteRef tile = nullptr;
  int presses = 0;

  void onStart() override {
    for (size_t i = 0; i < movers.size(); ++i) loop(i);
  }
  void OnNumber(int n) { presses += n; }
  void OnObject(SceneObject* o) { presses += o ? 1 : 0; }

 private:
  // Out and back, then again: a tween restarted each time it finishes.
  void loop(size_t i) {
    // Looked up again on each round by index, so a mover that no longer resolves just ends its own
    // loop.
    SceneObject* o = movers[i].get();
    if (!o) return;
    // Each round starts from where the last one ended. The second tween returns to p exactly, so
    // the movers swing between p and p + 40 without drifting.
    Vec3 p = o->localPosition();
    play(TweenSequence()
             .append(Tween::moveLocal(*o, p + Vec3{40, 0, 0}, 0.4))
             .append(Tween::moveLocal(*o, p, 0.4))
             .onComplete([this, i] { loop(i); }));
  }
};

// These strings are the ones roomJson() writes into the room, so a rename has to be made in both
// places.
KH_REGISTER_BEHAVIOUR(BenchRoom) {
  c.field("movers", &BenchRoom::movers);
  c.field("score", &BenchRoom::score);
  c.field("tile", &BenchRoom::tile);
  c.handler("OnNumber", &BenchRoom::OnNumber);
  c.handler("OnObject", &BenchRoom::OnObject);
}

// A room of kObjects objects: the root, kPanels panels and a mix of images, texts and
// buttons bound to BenchRoom, with a collider on every tenth item.
std::string roomJson() {
  const int leaves = kObjects - 1 - kPanels;
  std::vector<std::string> movers;
  std::string panels;
  int made = 0;
  for (int p = 0; p < kPanels; ++p) {
    std::string panel = "Panel" + std::to_string(p);
    if (p) panels += ",\n";
    panels += R"({"name": ")" + panel + R"(", "pos": [0, )" + std::to_string(500 - p * 110) +
              R"(], "size": [700, 100], "image": {"color": [0.2, 0.2, 0.3, 1]}, "children": [)";
    // Spreads the remainder over the first panels: 190 items over 9 panels is 21 each with 1 left,
    // so Panel0 gets 22 and the others 21.
    int here = leaves / kPanels + (p < leaves % kPanels ? 1 : 0);
    for (int k = 0; k < here; ++k, ++made) {
      // Item names repeat from panel to panel, which is why movers are listed by path, such as
      // "Panel0/Item2".
      std::string name = "Item" + std::to_string(k);
      std::string item = R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(-330 + k * 30) +
                         R"(, 0], "size": [28, 28])";
      // The kind follows the running count, not k, so the mix carries on across panels.
      switch (made % 4) {
        case 0:
          item += R"(, "image": {"sprite": "Sprites/Tile"}, "button": {"onClick": [{"call": "BenchRoom.OnNumber", "arg": )" +
                  std::to_string(made % 10) + "}]}";
          break;
        case 1: item += R"(, "text": {"text": ")" + std::to_string(made) + R"(", "size": 20, "align": "center"})"; break;
        case 2:
          item += R"(, "image": {"sprite": "Sprites/Tile", "color": [1, 0.5, 0.5]})";
          // Every fourth item qualifies until 20 are taken: counts 2, 6, 10 and so on to 78, which
          // lie in Panel0 to Panel3.
          if (movers.size() < kMovers) movers.push_back(panel + "/" + name);
          break;
        case 3:
          item += R"(, "image": {"sprite": "Sprites/Tile"}, "button": {"onClick": [{"call": "BenchRoom.OnObject"}, )"
                  R"({"setActive": "Panel0", "value": true}]})";
          break;
      }
      if (made % 10 == 0) item += R"(, "collider": {"trigger": true})";
      if (k) panels += ", ";
      panels += item + "}";
    }
    panels += "]}";
  }
  std::string moverList;
  for (size_t i = 0; i < movers.size(); ++i) moverList += (i ? ", \"" : "\"") + movers[i] + "\"";
  // The score field needs an item with a text: Panel0/Item1 has count 1, and 1 % 4 picks the text
  // case.
  return R"({"root": {"name": "Room", "size": [720, 1280], "behaviours": [{"class": "BenchRoom", "fields": {"movers": [)" +
         moverList + R"(], "score": "Panel0/Item1", "tile": "Sprites/Tile"}}], "children": [
)" + panels + "]}}\n";
}

struct BenchContent {
  fs::path dir;
  std::unique_ptr<ContentLibrary> lib;
  const Template* room = nullptr;

  BenchContent() {
    DebugLog::global().setEcho(false);
    std::string pattern = (fs::temp_directory_path() / "keyhole-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    fs::create_directories(dir / "content" / "Rooms");
    fs::create_directories(dir / "content" / "Sprites");
    // The unnamed streams close at the end of their statements, so both files are complete before
    // the library reads them.
    std::ofstream(dir / "content" / "Rooms" / "Bench200.json") << roomJson();
    std::ofstream(dir / "content" / "Sprites" / "Tile.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="28" height="28"><rect width="28" height="28"/></svg>)";
    lib = std::make_unique<ContentLibrary>(dir / "content");
    LoadResult r = lib->load("Rooms/Bench200");
    if (!r || r.tmpl->objectCount() != kObjects) {
      std::fprintf(stderr, "bench room did not load: %s\n", r.error.c_str());
      std::abort();
    }
    room = r.tmpl;
  }
  ~BenchContent() {
    // The library goes before the directory it reads from; the error code keeps a failed removal
    // from throwing out of the destructor.
    lib.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static BenchContent& get() {
    static BenchContent content;
    return content;
  }
};

// The 720x1280 canvas under which rooms are authored.
SceneObject& makeCanvas(Scene& scene) {
  SceneObject& canvas = scene.createObject("Canvas");
  // Scales 1280 canvas units to 10 scene units, so the 720 width becomes 5.625.
  float s = 10.0f / 1280.0f;
  canvas.setLocalScale({s, s, 1});
  return canvas;
}

void BM_LoadTemplate200(benchmark::State& state) {
  BenchContent& c = BenchContent::get();
  for (auto _ : state) {
    std::string error;
    // Each pass owns its template and frees it at the end of the body, so the time includes
    // destroying it.
    std::unique_ptr<Template> t = c.lib->compile("Rooms/Bench200", &error);
    if (!t) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(t.get());
  }
}
BENCHMARK(BM_LoadTemplate200)->Unit(benchmark::kMicrosecond);

// Only the instantiation is timed; removing the instance again is not.
void BM_InstantiateTemplate200(benchmark::State& state) {
  BenchContent& c = BenchContent::get();
  Scene scene;
  SceneObject& canvas = makeCanvas(scene);
  for (auto _ : state) {
    SceneObject* room = c.lib->instantiate(*c.room, canvas);
    benchmark::DoNotOptimize(room);
    state.PauseTiming();
    scene.destroy(room);
    scene.frame(0);  // frees the removed objects
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

void BM_Frame200With20Tweens(benchmark::State& state) {
  constexpr int kFrames = 1000;
  BenchContent& c = BenchContent::get();
  Scene scene;
  SceneObject& canvas = makeCanvas(scene);
  SceneObject* room = c.lib->instantiate(*c.room, canvas);
  // Run before the timed loop, so start-up is not counted and the check below sees all 20 tweens.
  scene.frame(Scene::kFixedStep);  // onStart: the tweens begin
  if (scene.tweens().size() != kMovers) state.SkipWithError("the tweens did not start");
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) scene.frame(Scene::kFixedStep);
  }
  // A sequence counts as one tween, so 20 here means every finished one was replaced by its
  // onComplete.
  if (scene.tweens().size() != kMovers) state.SkipWithError("the tweens did not keep looping");
  benchmark::DoNotOptimize(room);
  // Rate divides the frame count by the time and invert flips it, giving seconds per frame: 5
  // iterations in 1 second are 5000 frames, or 0.0002 s each.
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame200With20Tweens)->Unit(benchmark::kMillisecond);

}  // namespace
