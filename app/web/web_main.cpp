// keyhole in a browser: the same game host and window as the desktop, driven one pass
// per animation frame. Progress lives in the browser's storage (mounted over the data
// directory and loaded before the game starts); the page (shell.html, page.js) brings the
// phone's keyboard, its back gesture and its motion sensor to the game.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/next_room_ahead.h"
#include "app/startup_work.h"
#include "app/walkthrough_runner.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/core/random.h"
#include "platform/scene/camera.h"
#include "platform/input/screen_orientation.h"
#include "platform/render/window.h"
#include "platform/scene/pointer_dispatch.h"
#include "platform/store/progress_format.h"
#include "platform/store/progress_store.h"
#include "platform/scene/widgets.h"
#include "shell/game_host.h"
#include "shell/ui_manager.h"

// The page's side (page.js).
EM_JS(void, kh_page_mount_saves, (const char* dir), { Module.khMountSaves(UTF8ToString(dir)); });
EM_JS(int, kh_page_saves_ready, (), { return Module.khSavesReady ? 1 : 0; });
EM_JS(void, kh_page_text_entry, (int on, const char* text, float x, float y, float w, float h, int digits),
      { Module.khTextEntry(!!on, UTF8ToString(text), x, y, w, h, !!digits); });
EM_JS(void, kh_page_saved, (), { Module.khSaved(); });
EM_JS(int, kh_page_touch_screen, (), { return matchMedia('(pointer: coarse)').matches ? 1 : 0; });
EM_JS(void, kh_page_started, (), { Module.khStarted(); });
EM_JS(void, kh_page_room, (int room, int tilts), { Module.khRoom(room, !!tilts); });
EM_JS(void, kh_page_first_frame, (), { Module.khFirstFrame(); });
EM_JS(void, kh_page_failed, (), { Module.khFailed(); });
EM_JS(void, kh_page_quit, (), { Module.khQuit(); });
// The loader's (shell.html): the offline copy and the late files, once the title shows.
EM_JS(void, kh_site_after_title, (), { if (Module.khAfterTitle) Module.khAfterTitle(); });

namespace {

struct WebGame {
  kh::GameWindow window;
  std::unique_ptr<kh::GameHost> host;
  kh::NextRoomAhead ahead;  // the next room's pictures, got ready while its door stands open
  kh::WindowHooks hooks;
  bool started = false;
  int startStep = 0;  // the next piece of the start (pass())
  bool firstFrame = false;
  bool textEntry = false;
  std::string text;  // the focused field's text, as the page last heard it
  std::vector<kh::SpriteRaster> firstScreen;  // its pictures, rasterised one a pass before the first frame
  size_t firstScreenReady = 0;
  float firstScreenWidth = 0, firstScreenHeight = 0;  // the drawable it was planned for
  bool resting = false;  // the browser is asked for no frames
  int wakeTimer = 0;     // the timer for the next planned wake-up while resting, or 0
  kh::Vec2 fieldMin, fieldMax;  // where it is drawn, in canvas pixels
  int screenAngle = 0;  // the screen's rotation from the phone's upright, counter-clockwise
  int room = 0;             // the room being played, as the page last heard
  bool tiltWanted = false;  // it reads the tilt
};

WebGame& game() {
  static WebGame* g = new WebGame;  // lives as long as the page
  return *g;
}

void pushKey(SDL_Scancode code) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
  }
}

// Frugal: while nothing moves the loop asks the browser for no frames. Any SDL event (a
// tap, a key, the page shown again), a sensor change or the next planned wake-up (a
// routine, the ads' timers, the caret's blink) brings them back.
void wake() {
  WebGame& g = game();
  if (!g.resting) return;
  g.resting = false;
  if (g.wakeTimer) emscripten_clear_timeout(g.wakeTimer);
  g.wakeTimer = 0;
  emscripten_resume_main_loop();
}

void wakeFromTimer(void*) {
  game().wakeTimer = 0;
  wake();
}

int wakeOnEvent(void*, SDL_Event*) {
  wake();
  return 1;
}

void restUntilNeeded(WebGame& g) {
  const double wait = g.window.secondsUntilNextPass();
  if (wait <= 0) return;
  g.resting = true;
  emscripten_pause_main_loop();
  if (std::isfinite(wait)) g.wakeTimer = emscripten_set_timeout(wakeFromTimer, wait * 1000.0, nullptr);
}

// Device motion, gravity included. A browser with no sensor sends empty axes, which
// arrive as zeros: no reading at all, so the game keeps its stand-in tilt controls.
EM_BOOL onDeviceMotion(int, const EmscriptenDeviceMotionEvent* m, void*) {
  const double x = m->accelerationIncludingGravityX, y = m->accelerationIncludingGravityY,
               z = m->accelerationIncludingGravityZ;
  if (x == 0 && y == 0 && z == 0) return EM_FALSE;
  const float a[3] = {float(x), float(y), float(z)};
  WebGame& g = game();
  kh::SdlInput& input = g.window.input();
  input.setSensorReading(kh::screenAxes(kh::SdlInput::accelerationFromSensor(a), g.screenAngle));
  if (input.wantsFrames()) wake();  // a change the game would notice, not the sensor's every reading
  return EM_FALSE;
}

int startLevel = 0;       // the page's ?level=N, as --level N on the desktop
bool startMuted = false;  // ?mute, as --mute

bool openWindow(WebGame& g) {
  std::string error = g.window.open("Keyhole");
  if (!error.empty()) kh::errorLog("web: " + error);
  return error.empty();
}

bool start(WebGame& g, int level) {
  kh::GameHost::Options options;
  options.dataDir = kh::ProgressStore::defaultDataDir();
  options.headless = false;
  options.seed = kh::Random::freshSeed();  // a new shuffle each visit
  options.muted = startMuted;
  g.host = std::make_unique<kh::GameHost>(options);
  if (!g.host->launchError().empty()) {
    kh::errorLog("web: " + g.host->launchError());
    return false;
  }
  kh::GameHost& host = *g.host;
  if (level > 0) host.startLevel(level);
  g.hooks.beforeFrame = [&host](double dt) { host.ads().update(dt); };
  g.hooks.secondsToNextWake = [&host] { return host.ads().secondsToNextEvent(); };
  g.hooks.wantsQuit = [&host] { return host.quitRequested(); };
  g.hooks.whenIdle = [&g, &host] { return g.window.renderer() && g.ahead.step(host, *g.window.renderer()); };
  g.hooks.afterPresent = [&g, &host] {
    if (g.firstFrame) return;
    g.firstFrame = true;
    kh_page_first_frame();
    kh_site_after_title();
    // Sound opens once the player sees the game; the browser lets it play from the first tap.
    host.audio().startOutput();
  };
  SDL_AddEventWatch(wakeOnEvent, nullptr);
  emscripten_set_devicemotion_callback(nullptr, EM_FALSE, onDeviceMotion);
  g.window.input().setTouch(kh_page_touch_screen());  // a phone's tips speak of taps from the start
  kh_page_started();
  return true;
}

// The first screen's pictures, to be made ready one a pass: the first frame then draws
// from the cache, and no single task rasterises them all.
void planFirstScreen(WebGame& g, int level) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(g.window.sdlWindow()), &w, &h);
  if (w <= 0 || h <= 0) return;
  kh::Camera camera;
  camera.fitWindow(float(w), float(h));
  g.firstScreenWidth = float(w), g.firstScreenHeight = float(h);
  g.firstScreen = kh::firstScreenSprites(kh::ContentLibrary::global(), level, camera.pixelsPerUnit());
}

// The field's rectangle on the canvas, in pixels.
void screenBox(kh::GameHost& host, const kh::SceneObject& o, kh::Vec2& lo, kh::Vec2& hi) {
  kh::Vec2 corners[4];
  o.worldCorners(corners);
  lo = hi = host.scene().camera().worldToScreen(corners[0]);
  for (const kh::Vec2& c : corners) {
    const kh::Vec2 p = host.scene().camera().worldToScreen(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
}

// The page's text box mirrors the focused field and lies over it: it opens the phone's
// keyboard, with digits when the answer is a number.
void syncTextEntry(WebGame& g) {
  kh::SceneObject* field = g.host->scene().pointer().focusedField();
  const bool on = g.window.input().textEntry() && field && field->inputField();
  const std::string text = on ? field->inputField()->text() : std::string();
  kh::Vec2 lo, hi;
  if (on) screenBox(*g.host, *field, lo, hi);
  const bool moved = on && (lo.x != g.fieldMin.x || lo.y != g.fieldMin.y || hi.x != g.fieldMax.x || hi.y != g.fieldMax.y);
  if (on == g.textEntry && text == g.text && !moved) return;
  g.textEntry = on;
  g.text = text;
  g.fieldMin = lo;
  g.fieldMax = hi;
  kh_page_text_entry(on, text.c_str(), lo.x, lo.y, hi.x - lo.x, hi.y - lo.y,
                     on && field->inputField()->digits());
}

// The page hears which room is played and whether it reads the tilt: a motion permission
// refused in one room is asked again in the next tilt room.
void syncRoom(WebGame& g) {
  const int room = UIManager::selectLevel;
  const bool tilts = g.host->scene().input().tiltWanted();
  if (room == g.room && tilts == g.tiltWanted) return;
  g.room = room;
  g.tiltWanted = tilts;
  kh_page_room(room, tilts);
}


void pass(void*) {
  WebGame& g = game();
  if (!g.started) {
    if (!kh_page_saves_ready()) return;  // progress is still loading
    // The start in pieces, one an animation frame, so that no single task holds the page
    // up: the window; the shell's template read (the library keeps it); the game made
    // from it; then the first screen's pictures and the first frame.
    bool ok = true;
    switch (g.startStep++) {
      case 0: ok = openWindow(g); break;
      case 1: kh::ContentLibrary::global().load(kh::GameHost::kShellScene); break;  // GameHost reports a failure
      default:
        ok = start(g, startLevel);
        g.started = ok;
        if (ok) planFirstScreen(g, startLevel);
    }
    if (!ok) {
      emscripten_cancel_main_loop();
      kh_page_failed();
    }
    return;
  }
  if (g.firstScreenReady < g.firstScreen.size()) {
    kh::Camera camera;  // as the first frame will fit it
    camera.fitWindow(g.firstScreenWidth, g.firstScreenHeight);
    g.window.renderer()->sprites().prepare(g.firstScreen[g.firstScreenReady++], camera.screenWidth * camera.screenHeight);
    return;
  }
  if (!g.window.runOnce(g.host->scene(), g.hooks)) {
    emscripten_cancel_main_loop();
    kh_page_quit();
    return;
  }
  syncTextEntry(g);
  syncRoom(g);
  restUntilNeeded(g);
}

}  // namespace

// Called by the page.
extern "C" {
EMSCRIPTEN_KEEPALIVE void keyhole_back() { pushKey(SDL_SCANCODE_AC_BACK); }
EMSCRIPTEN_KEEPALIVE void keyhole_text_insert(const char* utf8) {
  // SDL's text events hold a few bytes each: whole characters, in pieces.
  std::string s = utf8;
  size_t i = 0;
  while (i < s.size()) {
    size_t n = 0;
    while (i + n < s.size()) {
      size_t len = 1;
      const unsigned char c = static_cast<unsigned char>(s[i + n]);
      if (c >= 0xF0) len = 4;
      else if (c >= 0xE0) len = 3;
      else if (c >= 0xC0) len = 2;
      if (n + len >= sizeof(SDL_TextInputEvent::text)) break;
      n += len;
    }
    if (n == 0) break;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_memcpy(e.text.text, s.data() + i, std::min(n, s.size() - i));
    SDL_PushEvent(&e);
    i += n;
  }
}
EMSCRIPTEN_KEEPALIVE void keyhole_text_backspace(int count) {
  for (int i = 0; i < count; ++i) pushKey(SDL_SCANCODE_BACKSPACE);
}
EMSCRIPTEN_KEEPALIVE void keyhole_text_submit() { pushKey(SDL_SCANCODE_RETURN); }
// Whether a tap at a canvas point would give a typed-answer field the keyboard.
EMSCRIPTEN_KEEPALIVE int keyhole_field_at(float x, float y) {
  WebGame& g = game();
  if (!g.host) return 0;
  for (kh::SceneObject* o = g.host->scene().pointer().hitTest({x, y}); o; o = o->parent()) {
    if (kh::InputField* f = o->inputField()) return f->interactable() && o->activeInHierarchy();
    if (o->button() || o->toggle() || o->slider()) return 0;
  }
  return 0;
}
// Another tab saved: take its progress (this one has nothing unsaved unless its own save
// failed; then a save merges both) and show it on the doors.
EMSCRIPTEN_KEEPALIVE void keyhole_progress_changed() {
  WebGame& g = game();
  if (!g.host) return;
  kh::ProgressStore& store = g.host->store();
  if (store.trouble() == kh::ProgressStore::Trouble::None) store.reload();
  else store.save();
  UIManager* ui = UIManager::instance();
  if (ui && ui->levelScreen && ui->levelScreen->activeSelf()) {  // the doors open from the count when shown
    UIManager::Is_LevelScreen(false);
    UIManager::Is_LevelScreen(true);
  }
}
// Progress an earlier version of the page kept (the store file's text; empty when there was
// none): each count it holds above this one's is taken, and saved. 0 while that save fails
// (the page then asks again at the next start).
EMSCRIPTEN_KEEPALIVE int keyhole_take_progress(const char* bytes) {
  WebGame& g = game();
  if (!g.host) return 0;
  if (!bytes || !*bytes) return 1;
  const kh::progress_format::Decoded old = kh::progress_format::decode(bytes);
  kh::ProgressStore& store = g.host->store();
  bool higher = false;
  for (const auto& [key, value] : old.values) {
    if (value <= store.get(key)) continue;
    store.set(key, value);
    higher = true;
  }
  if (!higher) return 1;
  if (!store.save()) return 0;
  keyhole_progress_changed();
  return 1;
}

EMSCRIPTEN_KEEPALIVE void keyhole_screen_angle(int degrees) { game().screenAngle = degrees; }

// For the browser test, which taps and tilts for real and reads the game through this:
// "expect ..." checks one walkthrough expectation ("ok", or why not); "where TARGET" tells
// where a tap on it lands, in canvas pixels ("x y"). Nothing else: it never plays.
EMSCRIPTEN_KEEPALIVE const char* keyhole_probe(const char* line) {
  static std::string answer;
  WebGame& g = game();
  if (!g.host) return (answer = "not started").c_str();
  std::ostringstream out;
  kh::WalkthroughRunner runner(*g.host, out);
  g.host->scene().setInputSource(&g.window.input());  // the runner's own input stays unused
  runner.setEcho(false);
  const std::vector<std::string> words = kh::splitScriptLine(line);
  if (words.size() == 2 && words[0] == "where") {
    kh::Vec2 p;
    std::string error;
    if (!runner.tapPoint(words[1], p, error)) return (answer = error).c_str();
    return (answer = std::to_string(p.x) + " " + std::to_string(p.y)).c_str();
  }
  if (words.empty() || words[0] != "expect") return (answer = "only expect and where").c_str();
  answer = runner.runText(line, "probe") == 0 ? "ok" : out.str();
  return answer.c_str();
}
}

// The page's late package (the music) has arrived in the game's files.
extern "C" EMSCRIPTEN_KEEPALIVE void keyhole_late_arrived() {
  if (WebGame& g = game(); g.host) g.host->audio().filesArrived();
}

int main(int argc, char** argv) {
  kh::CommandLine cl;
  if (!kh::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), cl)) {
    startLevel = cl.level;
    startMuted = cl.mute;
  }
  // Keys reach the game only while the canvas has the focus: typing into the page's text
  // box must not arrive twice.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  kh::ProgressStore::setSavedHook([] { kh_page_saved(); });
  kh_page_mount_saves(kh::ProgressStore::defaultDataDir().string().c_str());
  emscripten_set_main_loop_arg(pass, nullptr, 0, 1);
  return 0;
}
