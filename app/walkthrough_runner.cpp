/*
 * Plays a text script against a GameHost, one line at a time: the first word of a line picks a
 * verb, and most verbs write into input_.next and then step the host by frames of 1/60 second so
 * that the scene takes the input in. Targets go through resolve, and screenPointOf turns the
 * object found into a pointer position. Keys, gamepad buttons and the wheel are built as SDL
 * events, passed through sdl_ and merged into the same input_.next. Checks compare the scene, the
 * store file, the log and the audio record with the script, with logMark_ and soundMark_ holding
 * how far earlier checks have read. A line gives 0 when done, 1 for a failed check and 2 for a
 * script that cannot go on, and the first nonzero code ends the run.
 */
#include "app/walkthrough_runner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/field_reader.h"
#include "platform/core/debug_log.h"
#include "platform/core/float_chars.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "platform/scene/pointer_dispatch.h"
#include "platform/scene/widgets.h"
#include "shell/level_manager.h"
#include "shell/ui_manager.h"

namespace kh {

namespace {

// The step given to host_.frame. framesFor and the wait verb count 60 frames to a second on their
// own, so the three have to change together.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kTolerance = 0.01f;

// Rounds to the nearest frame but gives at least 1, so even a hold of 0 seconds is seen by the
// scene. 0.25 s gives 15 frames; 0.001 s gives 0.06, which rounds to 0 and is raised to 1.
int framesFor(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 60.0))); }

bool parseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  auto [p, ec] = kh::fromChars(s.data(), s.data() + s.size(), out);
  // The number has to use up the whole text, so "1.5s" is refused and not read as 1.5.
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  // from_chars skips no spaces and takes no plus sign, so " 3" and "+3" are refused. A value too
  // large for an int comes back as an error.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseBool(const std::string& s, bool& out) {
  // Only these four spellings count, in lower case; for other text out keeps its old value.
  if (s == "true" || s == "1") out = true;
  else if (s == "false" || s == "0") out = false;
  else return false;
  return true;
}

std::string fmt(float v) {
  char buf[32];
  // Three significant digits, so 1234 prints as 1.23e+03. Values smaller than 0.0005 print as 0,
  // which keeps "-0" and tiny exponents out of the messages.
  std::snprintf(buf, sizeof buf, "%.3g", std::fabs(v) < 5e-4f ? 0.0f : v);
  return buf;
}

std::string fmtList(std::initializer_list<float> vs) {
  std::string s;
  for (float v : vs) s += (s.empty() ? "" : " ") + fmt(v);
  return s;
}

// Splits "Name#3" into ("Name", 3); K is 0 when absent.
bool splitIndex(const std::string& t, std::string& base, int& k) {
  k = 0;
  // The last # is the one that counts: "A#B#2" gives the base "A#B" and the index 2.
  size_t h = t.rfind('#');
  if (h == std::string::npos) {
    base = t;
    return true;
  }
  base = t.substr(0, h);
  // After a # there must be a whole number from 1 up. "Name#", "Name#x" and "Name#0" all fail, so
  // a k of 0 can only mean that no index was written.
  return parseInt(t.substr(h + 1), k) && k >= 1;
}

// Appends o and all that lies below it, each parent before its children. This is the order that #K
// counts in. The branch at skip is left out whole; a null skip leaves nothing out.
void collect(SceneObject& o, const SceneObject* skip, std::vector<SceneObject*>& out) {
  if (&o == skip) return;
  out.push_back(&o);
  for (auto& c : o.children()) collect(*c, skip, out);
}

// Compares the path with the object and its parents from the last part upwards, so a path need not
// start at the root: "Panel/Ok" fits any Ok directly under a Panel, however deep the Panel lies.
bool matchesPath(SceneObject& o, const std::vector<std::string>& parts) {
  SceneObject* cur = &o;
  for (size_t i = parts.size(); i-- > 0;) {
    // cur runs out when the path has more parts than the object has ancestors, which is no match.
    if (!cur || cur->name() != parts[i]) return false;
    cur = cur->parent();
  }
  return true;
}

// Keeps empty parts, so there is one part more than there are slashes: "A/B" gives two, and "/A"
// gives an empty one and then "A".
std::vector<std::string> splitPath(const std::string& p) {
  std::vector<std::string> parts;
  std::string cur;
  for (char ch : p) {
    if (ch == '/') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  parts.push_back(cur);
  return parts;
}

}  // namespace

// Splits a line at white space, where a quoted piece keeps its spaces and may be empty: "" is a
// word of no characters. The unterminated pointer may be null if the caller does not need to know.
std::vector<std::string> splitScriptLine(const std::string& line, bool* unterminated) {
  std::vector<std::string> words;
  if (unterminated) *unterminated = false;
  size_t i = 0, n = line.size();
  while (i < n) {
    while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= n) break;
    // This is reached only at the start of a word, so the # inside "Name#3" does not begin a
    // comment.
    if (line[i] == '#') break;  // a comment
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        // A backslash escapes only a quote or another backslash; before other characters it stays
        // in the word as it is.
        if (line[i] == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          w += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        w += line[i++];
      }
      // The word read so far is still returned; it is for the caller to refuse the line.
      if (!closed && unterminated) *unterminated = true;
    } else {
      while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
    }
    words.push_back(std::move(w));
  }
  return words;
}

WalkthroughRunner::WalkthroughRunner(GameHost& host, std::ostream& out) : host_(host), out_(out) {
  // Log lines from before the runner was made lie below the mark and cannot satisfy an "expect
  // log".
  logMark_ = DebugLog::global().total();
  sdl_.clock = [this] { return host_.scene().time(); };  // scripts play in scene time
  attachInput();
}

// The scene gets the address of input_, not a copy, so later writes to input_.next reach it and
// the runner must stay alive while the scene uses it.
void WalkthroughRunner::attachInput() { host_.scene().setInputSource(&input_); }

// Runs up to n frames. framesRun_ carries over from call to call, so the limit covers the script
// and not one verb; a limit of 0 or less means none.
void WalkthroughRunner::frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (frameLimit_ > 0 && framesRun_ >= frameLimit_) {
      // Callers get no return value and carry on with their remaining steps; runText reads this
      // flag once the line is done. With a limit of 100 and 95 frames run, frames(10) runs 5 and
      // sets it.
      pastFrameLimit_ = true;
      return;
    }
    host_.frame(kFrame);
    ++framesRun_;
  }
}

// Only stores the position; the scene sees it when the next frame runs.
void WalkthroughRunner::pointerTo(Vec2 screen) { input_.next.pointer = screen; }

// Gives null when a link of the chain is missing: the UIManager, its levelManager object, the
// LevelManager behaviour or the level itself.
SceneObject* WalkthroughRunner::levelInstance() const {
  UIManager* ui = UIManager::instance();
  if (!ui || !ui->levelManager) return nullptr;
  auto* lm = ui->levelManager->behaviour<LevelManager>();
  return lm ? lm->level.get() : nullptr;
}

SceneBehaviour* WalkthroughRunner::levelScript() const {
  SceneObject* lvl = levelInstance();
  if (!lvl || lvl->behaviours().empty()) return nullptr;
  // The first behaviour on the level object is taken as its script, so the order in which
  // behaviours are attached matters for @ targets.
  return lvl->behaviours().front().get();
}

// Finds the one object a target means. "@field" reads a field of the level's script, "%handler"
// looks for objects bound to that handler, and anything else is a path of names. "#K" picks the
// K-th match, counted from 1; without it, more than one match is an error. On failure it returns
// null and puts the reason in error.
SceneObject* WalkthroughRunner::resolve(const std::string& target, std::string& error) {
  std::string base;
  int k = 0;
  if (!splitIndex(target, base, k) || base.empty()) {
    error = "bad target '" + target + "'";
    return nullptr;
  }
  SceneObject* level = levelInstance();
  std::vector<SceneObject*> candidates;

  if (base[0] == '@') {
    SceneBehaviour* script = levelScript();
    if (!script) {
      error = "no level is loaded for '" + target + "'";
      return nullptr;
    }
    std::vector<SceneObject*> objs;
    std::string why;
    if (!readObjectField(*script, base.substr(1), objs, why)) {
      error = why;
      return nullptr;
    }
    if (k == 0 && objs.size() == 1) return objs[0];
    if (k == 0 && objs.size() > 1) {
      error = "field '" + base.substr(1) + "' is a list: say which entry with #K";
      return nullptr;
    }
    // Here k is 0 only if the field holds no objects, since one or several were dealt with above;
    // k < 1 catches that case.
    if (k < 1 || k > static_cast<int>(objs.size()) || !objs[k - 1]) {
      error = "field '" + base.substr(1) + "' has no entry " + std::to_string(k);
      return nullptr;
    }
    return objs[k - 1];
  }

  // Looks in the loaded level first and in the rest of the scene only if the level has no match.
  // An object in the level thus hides others of the same name, and #K never counts across both
  // groups.
  auto search = [&](auto&& match) {
    std::vector<SceneObject*> pool;
    if (level) collect(*level, nullptr, pool);
    for (SceneObject* o : pool)
      if (match(*o)) candidates.push_back(o);
    if (!candidates.empty()) return;
    pool.clear();
    // The level is passed as the branch to skip, since it has just been searched without a match.
    collect(host_.scene().root(), level, pool);
    for (SceneObject* o : pool)
      if (o != &host_.scene().root() && match(*o)) candidates.push_back(o);
  };

  if (base[0] == '%') {
    std::string handler = base.substr(1), arg;
    bool hasArg = false;
    if (size_t open = handler.find('('); open != std::string::npos) {
      if (handler.back() != ')') {
        error = "bad handler target '" + target + "'";
        return nullptr;
      }
      // Takes what stands between the brackets. "Go(12)" has 6 characters and its bracket at 2, so
      // 6 - 2 - 2 = 2 characters are taken from position 3. "Go()" asks for an empty argument,
      // while plain "Go" accepts any.
      arg = handler.substr(open + 1, handler.size() - open - 2);
      handler = handler.substr(0, open);
      hasArg = true;
    }
    search([&](SceneObject& o) {
      for (auto& n : o.bindingNotes())
        if (n.handler == handler && (!hasArg || n.arg == arg)) return true;
      return false;
    });
  } else {
    auto parts = splitPath(base);
    search([&](SceneObject& o) { return matchesPath(o, parts); });
  }

  if (candidates.empty()) {
    error = "no object matches '" + target + "'";
    return nullptr;
  }
  if (k == 0) {
    if (candidates.size() > 1) {
      error = "'" + target + "' matches " + std::to_string(candidates.size()) + " objects: add #K to pick one";
      return nullptr;
    }
    return candidates[0];
  }
  if (k > static_cast<int>(candidates.size())) {
    error = "'" + target + "' has only " + std::to_string(candidates.size()) + " matches";
    return nullptr;
  }
  return candidates[k - 1];
}

// Gives the point to press for an object: the offset of its collider if it has one, else the
// middle of its rectangle, carried from local to world to screen space.
Vec2 WalkthroughRunner::screenPointOf(SceneObject& o) const {
  Vec2 local;
  if (Collider* c = o.collider()) {
    local = c->offset;
  } else {
    // Local coordinates start at the pivot, so the middle lies half the size minus the pivot's
    // share away. At a width of 100 and a pivot x of 0.25 that is 25 to the right.
    local = {(0.5f - o.pivot().x) * o.size().x, (0.5f - o.pivot().y) * o.size().y};
  }
  Vec2 world = o.worldMatrix().apply(local);
  return host_.scene().camera().worldToScreen(world);
}

// The point is worked out for this moment only: an object that moves later is not followed. On
// failure out is left as it was.
bool WalkthroughRunner::targetPoint(const std::string& target, Vec2& out, std::string& error) {
  SceneObject* o = resolve(target, error);
  if (!o) return false;
  out = screenPointOf(*o);
  return true;
}

int WalkthroughRunner::runFile(const std::filesystem::path& file) {
  // Opened as binary so that the bytes arrive unchanged on each platform; runText takes off
  // carriage returns itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *err_ << file.string() << ": error: cannot read the script\n";
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return runText(ss.str(), file.string());
}

int WalkthroughRunner::runText(const std::string& text, const std::string& fileName) {
  file_ = fileName;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the numbers in messages agree with those in an
    // editor.
    ++number;
    // getline removes only the newline; without this, a file with CRLF line ends would leave a
    // carriage return in the text that gets echoed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool unterminated = false;
    auto words = splitScriptLine(line, &unterminated);
    if (words.empty()) continue;
    if (unterminated) {
      *err_ << file_ << ":" << number << ": error: unterminated quote\n";
      return 2;
    }
    std::string result;
    int code = runLine(words, line, result);
    if (settleSaves_) host_.store().settle();
    // Tested before the line's own code, because frames stops early without telling the verb: its
    // success or failed check would rest on a scene that had not run far enough.
    if (pastFrameLimit_) {
      out_ << file_ << ":" << number << ": error: the script runs past " << frameLimit_ << " frames\n";
      return 2;
    }
    if (code == 0) {
      if (echo_) out_ << file_ << ":" << number << ": " << line << "  -> " << (result.empty() ? "ok" : result) << "\n";
      continue;
    }
    // A failed check is printed without the word "error", which is kept for scripts that cannot be
    // carried out.
    if (code == 1) *err_ << file_ << ":" << number << ": " << result << "\n";
    else *err_ << file_ << ":" << number << ": error: " << result << "\n";
    return code;
  }
  return 0;
}

// Carries out one line that is already split. It returns 0, 1 or 2 and, when not 0, puts the
// message for it in result.
int WalkthroughRunner::runLine(const std::vector<std::string>& w, const std::string& raw, std::string& result) {
  const std::string& verb = w[0];
  // lo and hi count the arguments without the verb, while w holds the verb as well, hence the + 1:
  // need(1, 2) accepts 2 or 3 words.
  auto need = [&](size_t lo, size_t hi) {
    if (w.size() < lo + 1 || w.size() > hi + 1) {
      result = "'" + verb + "' takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
               " arguments";
      return false;
    }
    return true;
  };
  // Accepts 0 up to 3600 seconds, which is at most 216000 frames for one line.
  auto seconds = [&](const std::string& s, double& out) {
    float f;
    if (!parseFloat(s, f) || f < 0 || f > 3600) {
      result = "bad number of seconds '" + s + "'";
      return false;
    }
    out = f;
    return true;
  };
  Vec2 p, q;

  // With other hands than the pointer, runByKeys gets the line first; a negative code from it
  // means that the verbs below are to handle the line.
  if (hands_ != Hands::Pointer)
    if (int code = runByKeys(w, result); code >= 0) return code;
  if (verb == "tap") {
    if (!need(1, 1) || !targetPoint(w[1], p, result)) return 2;
    pointerTo(p);
    // Press and release need a frame each: input_.next holds a single held state, so setting both
    // before one frame would show the scene only the release.
    input_.next.pointerHeld = true;
    frames(1);
    input_.next.pointerHeld = false;
    frames(1);
  } else if (verb == "press") {
    if (!need(1, 1) || !targetPoint(w[1], p, result)) return 2;
    pointerTo(p);
    // The pointer stays held after this line, so following move lines drag until a release, or
    // another verb that lets go.
    input_.next.pointerHeld = true;
    frames(1);
  } else if (verb == "move" || verb == "drag") {
    bool isDrag = verb == "drag";
    if (!need(isDrag ? 2 : 1, isDrag ? 3 : 2)) return 2;
    double s = 0.25;
    size_t secIndex = isDrag ? 3 : 2;
    // The duration is checked before the pointer goes down, so a bad number cannot leave a drag
    // half done.
    if (w.size() > secIndex && !seconds(w[secIndex], s)) return 2;
    if (isDrag) {
      // Both ends are fixed before the press; if the second object shifts during the drag, the
      // pointer still goes to where it was.
      if (!targetPoint(w[1], p, result) || !targetPoint(w[2], q, result)) return 2;
      pointerTo(p);
      input_.next.pointerHeld = true;
      frames(1);
    } else {
      if (!targetPoint(w[1], q, result)) return 2;
      // A move starts where the pointer was last put and does not change whether it is held.
      p = input_.next.pointer;
    }
    int n = framesFor(s);
    for (int i = 1; i <= n; ++i) {
      // i starts at 1, so the first step already moves and the last has t = 1 and lands on q. The
      // default 0.25 s gives 15 steps of 1/15 of the way.
      float t = static_cast<float>(i) / n;
      pointerTo(p + (q - p) * t);
      frames(1);
    }
    if (isDrag) {
      input_.next.pointerHeld = false;
      frames(1);
    }
  } else if (verb == "release") {
    if (!need(0, 0)) return 2;
    input_.next.pointerHeld = false;
    frames(1);
  } else if (verb == "hold") {
    double s;
    if (!need(2, 2) || !targetPoint(w[1], p, result) || !seconds(w[2], s)) return 2;
    pointerTo(p);
    input_.next.pointerHeld = true;
    frames(framesFor(s));
    input_.next.pointerHeld = false;
    frames(1);
  } else if (verb == "type") {
    if (!need(1, 2) || !targetPoint(w[1], p, result)) return 2;
    // With no text given, the field is cleared and then submitted empty.
    std::string text = w.size() > 2 ? w[2] : "";
    pointerTo(p);
    // The field is tapped first, as a player would, before any edits are sent.
    input_.next.pointerHeld = true;
    frames(1);
    input_.next.pointerHeld = false;
    frames(1);
    // The order counts: the old text goes, the new text comes in and is then submitted, all within
    // one frame.
    input_.next.edits = {{TextEdit::Clear, ""}, {TextEdit::Insert, text}, {TextEdit::Submit, ""}};
    frames(1);
  } else if (verb == "tilt") {
    if (!need(2, 3)) return 2;
    // The z value is optional and stays -1 when left out.
    Vec3 a{0, 0, -1};
    if (!parseFloat(w[1], a.x) || !parseFloat(w[2], a.y) || (w.size() > 3 && !parseFloat(w[3], a.z))) {
      result = "tilt takes numbers";
      return 2;
    }
    // No frame runs here; the tilt is in place for the frames of later lines and stays until
    // something changes it.
    input_.next.acceleration = a;
    input_.next.tiltSensor = true;  // readings arrive, as from a phone's sensor
  } else if (verb == "shake") {
    if (!need(0, 0)) return 2;
    input_.next.tiltSensor = true;
    Vec3 before = input_.next.acceleration;
    input_.next.acceleration = {2.6f, 0.4f, -1};
    // Six frames are a tenth of a second of shaking. The earlier acceleration is put back after
    // them, so a tilt set by the script outlives the shake.
    frames(6);
    input_.next.acceleration = before;
  } else if (verb == "key" || verb == "button") {
    return pressThroughSdl(w, verb == "button", result);
  } else if (verb == "wheel") {
    // wheel N: the mouse wheel turned N notches, + towards the player (the list goes on down).
    float notches;
    if (!need(1, 1) || !parseFloat(w[1], notches) || std::fabs(notches) > 1000) {
      // need may have set its own message about the argument count; that one is kept.
      if (result.empty()) result = "wheel takes a number of notches";
      return 2;
    }
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // SDL counts a turn away from the user as positive, the script one towards the player, so the
    // sign is turned. The whole-number field drops fractions: for 0.5 notches preciseY is -0.5 and
    // y is 0.
    e.wheel.preciseY = -notches;
    e.wheel.y = int(-notches);
    sdl_.handleEvent(e);
    takeSdlInput();
    frames(1);
  } else if (verb == "back") {
    if (!need(0, 0)) return 2;
    input_.next.backKey = true;
    frames(1);
  } else if (verb == "wait") {
    double s;
    if (!need(1, 1) || !seconds(w[1], s)) return 2;
    // Unlike framesFor this has no minimum of one frame, so "wait 0" runs none.
    frames(static_cast<int>(std::lround(s * 60.0)));
  } else if (verb == "frames") {
    int n;
    if (!need(1, 1) || !parseInt(w[1], n) || n < 0 || n > 1000000) {
      result = "frames takes a count";
      return 2;
    }
    frames(n);
  } else if (verb == "ads") {
    AdService::RewardMode m;
    if (!need(1, 1) || !parseRewardMode(w[1], m)) {
      if (result.empty()) result = "ads takes finished, skipped, failed or never";
      return 2;
    }
    host_.setRewardMode(m);
  } else if (verb == "seed") {
    // Reseeds the random source, so a room's draw is the same wherever a script reaches it.
    int v;
    if (!need(1, 1) || !parseInt(w[1], v) || v < 0) {
      if (result.empty()) result = "seed takes a whole number";
      return 2;
    }
    // Negative seeds were refused above, as the cast would turn them into huge unsigned values.
    Random::global().seed(static_cast<uint64_t>(v));
  } else if (verb == "relaunch") {
    if (!need(0, 0)) return 2;
    host_.relaunch();
    // The scene that host_ holds after a relaunch has to be given the input again, or later lines
    // might not reach it.
    attachInput();
    if (!host_.launchError().empty()) {
      result = "relaunch failed: " + host_.launchError();
      return 2;
    }
  } else if (verb == "store") {
    int v;
    if (!need(2, 2) || !parseInt(w[2], v)) {
      if (result.empty()) result = "store takes a key and a whole number";
      return 2;
    }
    // As another copy of the game would: the value is stored as given, also a lower one.
    host_.store().settle();
    // A second store object on the same file. The host's own store is settled first, so that a
    // save still under way does not land on top of this one.
    ProgressStore other(host_.store().file());
    other.set(w[1], v);
    if (!other.save(ProgressStore::SaveMode::Overwrite)) {
      result = "could not save the store";
      return 2;
    }
  } else if (verb == "expect") {
    return expect(w, raw, result);
  } else if (verb == "screenshot") {
    if (!need(1, 1)) return 2;
    if (!screenshot_) {
      result = "screenshots are not available here";
      return 2;
    }
    // The callback returns an error text, and an empty one means that it worked.
    std::string err = screenshot_(host_.scene(), w[1]);
    if (!err.empty()) {
      result = err;
      return 2;
    }
  } else {
    result = "unknown verb '" + verb + "'";
    return 2;
  }
  return 0;
}

// Samples what sdl_ has gathered and adds it to input_.next. The lists are appended and the back
// key is or-ed, so input already waiting there is not lost. The tilt is returned and not stored,
// since each caller decides whether it may replace the one the script has set.
Vec3 WalkthroughRunner::takeSdlInput() {
  InputFrame f;
  sdl_.sample(f);
  input_.next.backKey = input_.next.backKey || f.backKey;
  input_.next.navKeys.insert(input_.next.navKeys.end(), f.navKeys.begin(), f.navKeys.end());
  input_.next.edits.insert(input_.next.edits.end(), f.edits.begin(), f.edits.end());
  input_.next.digits.insert(input_.next.digits.end(), f.digits.begin(), f.digits.end());
  input_.next.scroll += f.scroll;
  // Held is a state and not an event, so the newest sample replaces the old one.
  input_.next.pressHeld = f.pressHeld;
  return f.acceleration;
}

int WalkthroughRunner::pressThroughSdl(const std::vector<std::string>& w, bool gamepad, std::string& result) {
  // key [Shift+|Ctrl+|Alt+]NAME [S]: an SDL key name ("Tab", "Return", "Left", "Escape";
  // "Enter" for Return). button NAME [S]: a game controller button ("a", "b", "start", "dpup").
  // +NAME presses and keeps it down, -NAME lets it go: other keys can come in between.
  if (w.size() < 2 || w.size() > 3) {
    result = "'" + w[0] + "' takes a name and, if held, for how many seconds";
    return 2;
  }
  int holdFrames = 1;
  if (w.size() == 3) {
    float s;
    if (!parseFloat(w[2], s) || s < 0 || s > 3600) {
      result = "bad number of seconds '" + w[2] + "'";
      return 2;
    }
    holdFrames = framesFor(s);
  }
  std::string keyName = w[1];
  char edge = 0;
  // The length test lets the bare names "+" and "-" stand for themselves; only with more text
  // behind it is the sign an edge.
  if (keyName.size() > 1 && (keyName[0] == '+' || keyName[0] == '-')) edge = keyName[0], keyName.erase(0, 1);
  SDL_Event down{}, up{};
  if (gamepad) {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(keyName.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) {
      result = "no gamepad button '" + w[1] + "'";
      return 2;
    }
    down.type = SDL_CONTROLLERBUTTONDOWN;
    up.type = SDL_CONTROLLERBUTTONUP;
    down.cbutton.button = up.cbutton.button = Uint8(b);
    down.cbutton.which = up.cbutton.which = 0;
  } else {
    std::string name = keyName;
    Uint16 mod = KMOD_NONE;
    // Prefixes are taken off in the order listed: "Shift+Ctrl+A" sets both modifiers and leaves
    // "A" as the key name.
    for (auto [prefix, m] : {std::pair{"Shift+", KMOD_LSHIFT}, {"Ctrl+", KMOD_LCTRL}, {"Alt+", KMOD_LALT}}) {
      const std::string p = prefix;
      if (name.rfind(p, 0) == 0) name = name.substr(p.size()), mod |= m;
    }
    SDL_Scancode sc = SDL_GetScancodeFromName(name == "Enter" ? "Return" : name.c_str());
    if (sc == SDL_SCANCODE_UNKNOWN) {
      result = "no key '" + w[1] + "'";
      return 2;
    }
    down.type = SDL_KEYDOWN;
    up.type = SDL_KEYUP;
    down.key.keysym.scancode = up.key.keysym.scancode = sc;
    down.key.keysym.mod = up.key.keysym.mod = mod;
  }
  // sdl_ has to know before the key arrives whether a text field has the keyboard; the test for
  // sending a typed character below relies on it too.
  sdl_.setTextEntry(host_.scene().pointer().focusedField() != nullptr);
  if (edge) {
    sdl_.handleEvent(edge == '+' ? down : up);
    const Vec3 t = takeSdlInput();  // the tilt that the keys held now give
    // Pressing a key that gives no tilt keeps the script's own. Letting one go always takes over
    // the sample: the tilt of the keys still down, or flat if there is none.
    if (!(t == Vec3{0, 0, -1}) || edge == '-') input_.next.acceleration = t;
    frames(1);
    return 0;
  }
  sdl_.handleEvent(down);
  // While a field has the keyboard, SDL also sends the character a key types.
  if (!gamepad && sdl_.textEntry() && w[1].size() == 1 && std::isprint(static_cast<unsigned char>(w[1][0]))) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = w[1][0];
    sdl_.handleEvent(text);
  }
  // A held key that tilts (an arrow, S, the D-pad) tilts for the hold, as it would in the game.
  const Vec3 flat{0, 0, -1}, before = input_.next.acceleration;
  const Vec3 tilt = takeSdlInput();
  if (!(tilt == flat)) input_.next.acceleration = tilt;
  frames(holdFrames);
  sdl_.handleEvent(up);
  // The release has to be sampled as well, or pressHeld would stay as the press left it. Its tilt
  // is dropped, because the one from before the key is put back next.
  takeSdlInput();
  input_.next.acceleration = before;
  frames(1);
  return 0;
}

// "expect sound NAME": the effect was played since the last sound check (mute swallows it).
// "expect nosound": no effect was played since then. "expect music true|false": music is heard;
// "expect music title|rooms": that piece is heard.
int WalkthroughRunner::expectSound(const std::vector<std::string>& w, std::string& result) {
  const AudioService& audio = host_.audio();
  const auto& record = audio.record();
  // played counts all effects so far, while the record may hold only the latest, so this is the
  // running number of record[0]. With 120 played and 50 kept, first is 70, and effect 100 is
  // record[30].
  const uint64_t first = audio.played() - record.size();
  // Starts at the last check, or at the oldest entry kept if that comes later, so that the index
  // into record cannot go below 0.
  const uint64_t from = std::max(first, soundMark_);
  std::string heard;
  for (uint64_t i = from; i < audio.played(); ++i) heard += " " + record[i - first];
  if (w[1] == "music") {
    bool want;
    if (w.size() == 3 && (w[2] == "title" || w[2] == "rooms")) {  // that piece is heard
      const std::string piece = "music_" + w[2];
      if (audio.musicPlaying() && audio.musicPiece() == piece) return 0;
      result = "expected " + piece + " heard, got " + (audio.musicPlaying() ? audio.musicPiece() : "silence");
      return 1;
    }
    if (w.size() != 3 || !parseBool(w[2], want)) {
      result = "expect music takes true, false, title or rooms";
      return 2;
    }
    if (audio.musicPlaying() == want) return 0;
    result = std::string("expected music ") + (want ? "heard" : "silent") + ", got " + (want ? "silent" : "heard");
    return 1;
  }
  if (w[1] == "nosound") {
    if (w.size() != 2) {
      result = "expect nosound takes nothing more";
      return 2;
    }
    // The mark moves even if the check fails, so these sounds are not counted again.
    soundMark_ = audio.played();
    if (heard.empty()) return 0;
    result = "expected no sound, got" + heard;
    return 1;
  }
  if (w.size() != 3) {
    result = "expect sound takes the name of an effect";
    return 2;
  }
  for (uint64_t i = from; i < audio.played(); ++i) {
    if (record[i - first] == w[2]) {
      // The mark goes just past the match: sounds after it can still be matched by the next check,
      // those before it no longer can. A failed check leaves the mark alone.
      soundMark_ = i + 1;
      return 0;
    }
  }
  result = "expected sound \"" + w[2] + "\", got" + (heard.empty() ? std::string(" none") : heard) + " since the last check";
  return 1;
}

int WalkthroughRunner::expect(const std::vector<std::string>& w, const std::string&, std::string& result) {
  // Taken before the count test below, as this is the one check of only two words.
  if (w.size() == 2 && w[1] == "nosound") return expectSound(w, result);
  if (w.size() < 3) {
    result = "expect needs a target and what to check";
    return 2;
  }
  // "expect store KEY VALUE", "expect level N", "expect log TEXT"
  if (w[1] == "store" && w.size() == 4) {
    int want;
    if (!parseInt(w[3], want)) {
      result = "expect store takes a whole number";
      return 2;
    }
    host_.store().settle();
    // Read through a fresh object on the file, so the check is on what was really saved and not on
    // what the running game holds in memory.
    ProgressStore disk(host_.store().file());
    int got = disk.get(w[2]);
    if (got == want) return 0;
    result = "expected store " + w[2] + " " + w[3] + ", got " + std::to_string(got);
    return 1;
  }
  if (w[1] == "level" && w.size() == 3) {
    int want;
    if (!parseInt(w[2], want)) {
      result = "expect level takes a level number";
      return 2;
    }
    SceneObject* lvl = levelInstance();
    std::string got = "selectLevel " + std::to_string(UIManager::selectLevel) + ", " +
                      (lvl ? "instance " + lvl->name() : std::string("no level loaded"));
    // Both have to agree: for 3, selectLevel must be 3 and a loaded instance must be named
    // "Level_3".
    if (UIManager::selectLevel == want && lvl && lvl->name() == "Level_" + std::to_string(want)) return 0;
    result = "expected level " + w[2] + ", got " + got;
    return 1;
  }
  if (w[1] == "log" && w.size() == 3) {
    auto& log = DebugLog::global();
    const auto& lines = log.lines();
    // The running number of the oldest log line kept, reckoned as for sounds in expectSound.
    uint64_t first = log.total() - lines.size();
    for (uint64_t i = std::max(first, static_cast<uint64_t>(logMark_)); i < log.total(); ++i) {
      // The whole line must be equal, not just contain the text. The mark then moves past it, so
      // successive checks have to find their lines in the order they were logged.
      if (lines[i - first] == w[2]) {
        logMark_ = i + 1;
        return 0;
      }
    }
    result = "expected log \"" + w[2] + "\", got no such line since the last check";
    return 1;
  }

  if (w[1] == "sound" || w[1] == "music") return expectSound(w, result);

  // In "expect Door active != true" the fourth word is the sign, so the wanted values start at
  // index 4 and not at 3.
  bool negate = w.size() >= 4 && w[3] == "!=";
  std::vector<std::string> want(w.begin() + (negate ? 4 : 3), w.end());
  const std::string& target = w[1];
  const std::string& prop = w[2];
  std::string err;
  // A failure is not reported yet, because for "exists" a missing object is an answer and not an
  // error.
  SceneObject* o = resolve(target, err);

  // What the property reads, as text, and whether it matches the wanted value.
  std::string got;
  bool match = false;
  // The three cmp helpers set got and match, and return an empty text if the comparison could be
  // made, or else the usage message.
  auto cmpBool = [&](bool actual) {
    bool b;
    if (want.size() != 1 || !parseBool(want[0], b)) return std::string("takes true or false");
    got = actual ? "true" : "false";
    match = actual == b;
    return std::string();
  };
  auto cmpNums = [&](std::initializer_list<float> actual) {
    // One wanted value for each number read: pos needs two, color needs four.
    if (want.size() != actual.size()) return "takes " + std::to_string(actual.size()) + " numbers";
    match = true;
    size_t i = 0;
    for (float a : actual) {
      float b;
      if (!parseFloat(want[i++], b)) return std::string("takes numbers");
      if (std::fabs(a - b) > kTolerance) match = false;
    }
    got = fmtList(actual);
    return std::string();
  };
  auto cmpText = [&](const std::string& actual) {
    if (want.size() > 1) return std::string("takes one text (quote it to keep spaces)");
    got = "\"" + actual + "\"";
    // No wanted text means the empty one, so "expect Label text" passes when the label is empty.
    match = actual == (want.empty() ? std::string() : want[0]);
    return std::string();
  };

  std::string usage;
  if (prop == "exists") {
    usage = cmpBool(o != nullptr);
  } else if (!o) {
    result = err;
    return 2;
  } else if (prop == "active") {
    usage = cmpBool(o->activeSelf());
  } else if (prop == "focused") {
    usage = cmpBool(host_.scene().pointer().keyFocus() == o);
  } else if (prop == "shown") {
    usage = cmpBool(o->activeInHierarchy());
  } else if (prop == "text") {
    // An input field goes before a label when an object has both; textcolor uses the same order.
    if (o->inputField()) usage = cmpText(o->inputField()->text());
    else if (o->text()) usage = cmpText(o->text()->text());
    else usage = "needs a text label or an input field on '" + target + "'";
  } else if (prop == "textcolor") {
    Color c;
    if (o->inputField()) c = o->inputField()->textColor();
    else if (o->text()) c = o->text()->color();
    else {
      result = "'" + target + "' has no text";
      return 2;
    }
    usage = cmpNums({c.r, c.g, c.b, c.a});
  } else if (prop == "interactable") {
    // The first kind of control found in this order answers for the object.
    if (o->button()) usage = cmpBool(o->button()->interactable());
    else if (o->inputField()) usage = cmpBool(o->inputField()->interactable());
    else if (o->toggle()) usage = cmpBool(o->toggle()->interactable());
    else if (o->slider()) usage = cmpBool(o->slider()->interactable());
    else usage = "needs a control on '" + target + "'";
  } else if (prop == "enabled") {
    if (o->button()) usage = cmpBool(o->button()->enabled());
    else usage = "needs a button on '" + target + "'";
  } else if (prop == "imageenabled") {
    if (o->image()) usage = cmpBool(o->image()->enabled());
    else usage = "needs an image on '" + target + "'";
  } else if (prop == "collider") {
    if (o->collider()) usage = cmpBool(o->collider()->enabled);
    else usage = "needs a collider on '" + target + "'";
  } else if (prop == "sprite") {
    // An image without a sprite reads as empty text and not as an error.
    if (o->image()) usage = cmpText(o->image()->sprite() ? o->image()->sprite()->name : "");
    else usage = "needs an image on '" + target + "'";
  } else if (prop == "color") {
    if (!o->image()) usage = "needs an image on '" + target + "'";
    else {
      Color c = o->image()->color();
      usage = cmpNums({c.r, c.g, c.b, c.a});
    }
  } else if (prop == "fill") {
    if (o->image()) usage = cmpNums({o->image()->fillAmount()});
    else usage = "needs an image on '" + target + "'";
  } else if (prop == "value") {
    if (o->slider()) usage = cmpNums({o->slider()->value()});
    else if (o->toggle()) usage = cmpBool(o->toggle()->isOn());
    else usage = "needs a slider or a toggle on '" + target + "'";
  } else if (prop == "pos") {
    Vec3 v = o->position();
    // Only x and y are compared; a difference in z goes unnoticed.
    usage = cmpNums({v.x, v.y});
  } else if (prop == "localpos") {
    Vec3 v = o->localPosition();
    usage = cmpNums({v.x, v.y});
  } else if (prop == "rotz") {
    // Angles are compared as plain numbers, without wrapping: a reading of 359 does not match a
    // wanted -1.
    usage = cmpNums({o->eulerAngles().z});
  } else if (prop == "scale") {
    Vec3 v = o->localScale();
    usage = cmpNums({v.x, v.y});
  } else {
    result = "unknown property '" + prop + "'";
    return 2;
  }
  // A wrong kind or number of values is an error in the script, so it gives 2 and not the 1 of a
  // failed check.
  if (!usage.empty()) {
    result = "expect " + prop + " " + usage;
    return 2;
  }
  // Passes when the values match and no != was given, or when they differ and it was.
  if (match != negate) return 0;
  std::string wantText;
  for (auto& s : want) wantText += (wantText.empty() ? "" : " ") + s;
  result = "expected " + target + " " + prop + (negate ? " != " : " ") + wantText + ", got " + got;
  return 1;
}

}  // namespace kh
