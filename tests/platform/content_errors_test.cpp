// Tests of content checking: each broken template gives one line naming the file, the
// object path and the problem, before any object exists; garbage, truncated and deeply
// nested files never crash.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"

namespace {

using namespace kh;
namespace fs = std::filesystem;

// Writes small JSON templates into a temporary content folder, runs them through ContentLibrary
// and compares the error text it hands back. The probe behaviour gives those templates fields and
// handlers of several kinds to bind to, and its registered names appear in the expected messages.
// The fixture makes a fresh folder for each test and removes it afterwards. Broken templates are
// loaded one by one from a table, then include cycles, bad resource paths and damaged copies of a
// good room are tried. Failures must come back as a null or false result with a message, and the
// cycle test also checks that the scene stays empty.
class ContentErrorProbe : public SceneBehaviour {
 public:
  ObjRef door;
  // Bound from an object path like door, but the object found there must also have a button:
  // "Plain" resolves and is still refused.
  ButtonRef lockButton;
  int count = 0;
  std::vector<float> weights;
  // The bodies are empty because only the parameter lists matter here: they decide whether a call
  // needs "arg", refuses it, or can fall back to a widget on the calling object.
  void OnNumber(int) {}
  void OnPlain() {}
  void OnInput(InputField*) {}
};
// These strings, not the C++ member names, are what the JSON uses. Changing one means changing the
// templates and the expected messages with it.
KH_REGISTER_BEHAVIOUR(ContentErrorProbe) {
  c.field("door", &ContentErrorProbe::door);
  c.field("lockButton", &ContentErrorProbe::lockButton);
  c.field("count", &ContentErrorProbe::count);
  c.field("weights", &ContentErrorProbe::weights);
  c.handler("OnNumber", &ContentErrorProbe::OnNumber);
  c.handler("OnPlain", &ContentErrorProbe::OnPlain);
  c.handler("OnInput", &ContentErrorProbe::OnInput);
}

class ContentErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and dir_
    // may only be taken from it after the call.
    std::string pattern = (fs::temp_directory_path() / "keyhole-content-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The expected messages start with "content/", so this folder name is part of what the tests
    // compare.
    root_ = dir_ / "content";
    // write() does not create folders, so a test that writes outside Prefabs must first make the
    // folder itself, as the one using Rooms does.
    fs::create_directories(root_ / "Prefabs");
    // The log is shared by the whole test binary, so TearDown has to turn the echo back on for the
    // tests that follow.
    DebugLog::global().setEcho(false);
  }
  void TearDown() override {
    // With an error_code, remove_all reports a file system failure there instead of throwing out
    // of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    DebugLog::global().setEcho(true);
  }
  void write(const std::string& resourcePath, const std::string& bytes) {
    // Binary mode keeps the bytes exactly as given, which the noise test needs, and trunc lets a
    // test reuse one path without leftovers of a longer earlier file.
    std::ofstream out(root_ / (resourcePath + ".json"), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // A room whose script is the probe, with the given extra children and probe fields.
  static std::string room(const std::string& children, const std::string& fields = "{}") {
    // The children text is pasted straight after Plain, so it must be empty or begin with a comma,
    // while fields must be a whole JSON object. Door has a button and Plain has none, which the
    // path and target cases rely on.
    return R"({"root": {"name": "Room", "behaviours": [{"class": "ContentErrorProbe", "fields": )" + fields +
           R"(}], "children": [{"name": "Door", "button": {}}, {"name": "Plain"})" + children + "]}}";
  }

  fs::path dir_, root_;
};

struct BrokenCase {
  const char* label;
  std::string json;
  std::string message;  // the whole expected line
};

TEST_F(ContentErrorsTest, EachBrokenTemplateGivesOneClearLine) {
  const std::string f = "content/Prefabs/Bad.json: ";
  // Some rows differ only in the stage that refuses them. 1e39 fits a double but not a float, so
  // it fails at "pos", while 1e400 overflows a double and fails as JSON. "Room/Dor" is looked up
  // from Room itself, so the first step already fails. The "image" beside an include is reported
  // even though the included file does not exist either.
  const BrokenCase cases[] = {
      {"malformed JSON", "{\"root\": {\"name\": \"R\",\n  \"pos\": [1, 2}}", "content/Prefabs/Bad.json:2:15: malformed JSON: expected ',' or ']'"},
      {"empty file", "", f + "the file is empty"},
      {"not a file of a root", R"({"rooot": {"name": "R"}})", f + "unknown top-level key \"rooot\" (a file is { \"root\": ... })"},
      {"missing name", R"({"root": {"name": "R", "children": [{"pos": [1, 1]}]}})", f + "R/[0]: missing \"name\""},
      {"unknown node key", room(R"(, {"name": "Lamp", "colour": [1, 1, 1]})"), f + "Room/Lamp: unknown key \"colour\""},
      {"duplicate key", R"({"root": {"name": "R", "pos": [1, 1], "pos": [2, 2]}})", f + "R: duplicate key \"pos\""},
      {"unknown class", R"({"root": {"name": "R", "behaviours": [{"class": "Level3x"}]}})", f + "R: unknown behaviour class \"Level3x\""},
      {"unknown field", room("", R"({"dor": "Door"})"), f + "Room: unknown field \"dor\" of ContentErrorProbe"},
      {"field of the wrong kind", room("", R"({"count": "three"})"),
       f + "Room: field \"count\" of ContentErrorProbe: expected a whole number, got a string"},
      {"fraction for an int", room("", R"({"count": 2.5})"),
       f + "Room: field \"count\" of ContentErrorProbe: expected a whole number, got a fraction"},
      {"list item of the wrong kind", room("", R"({"weights": [1, true]})"),
       f + "Room: field \"weights\" of ContentErrorProbe: item 1: expected a number, got a bool"},
      {"broken path", room("", R"({"door": "Room/Dor"})"),
       f + "Room: field \"door\" of ContentErrorProbe: no object at path \"Room/Dor\" (Room has no child \"Room\")"},
      {"path without the widget", room("", R"({"lockButton": "Plain"})"),
       f + "Room: field \"lockButton\" of ContentErrorProbe: object at \"Plain\" has no button"},
      {"unknown handler", room(R"(, {"name": "Key", "button": {"onClick": [{"call": "ContentErrorProbe.OnNmber", "arg": 1, "target": "."}]}})"),
       f + "Room/Key: button.onClick[0]: ContentErrorProbe has no handler \"OnNmber\""},
      {"missing int arg", room(R"(, {"name": "Key", "button": {"onClick": [{"call": "ContentErrorProbe.OnNumber"}]}})"),
       f + "Room/Key: button.onClick[0]: ContentErrorProbe.OnNumber takes int \"arg\", which is missing"},
      {"arg of the wrong kind", room(R"(, {"name": "Key", "button": {"onClick": [{"call": "ContentErrorProbe.OnNumber", "arg": "3"}]}})"),
       f + "Room/Key: button.onClick[0]: ContentErrorProbe.OnNumber arg: expected a whole number, got a string"},
      {"arg on a handler without one", room(R"(, {"name": "Key", "button": {"onClick": [{"call": "ContentErrorProbe.OnPlain", "arg": 1}]}})"),
       f + "Room/Key: button.onClick[0]: ContentErrorProbe.OnPlain takes no argument, but \"arg\" is given"},
      {"own object lacks the widget", room(R"(, {"name": "Key", "button": {"onClick": [{"call": "ContentErrorProbe.OnInput"}]}})"),
       f + "Room/Key: button.onClick[0]: ContentErrorProbe.OnInput takes input field and this object has none; give \"arg\""},
      {"target without the behaviour", room(R"(, {"name": "Key", "button": {"onClick": [{"call": "ContentErrorProbe.OnPlain", "target": "Door"}]}})"),
       f + "Room/Key: button.onClick[0]: no behaviour ContentErrorProbe on the target \"Door\" (Room/Door)"},
      {"call not Class.Handler", room(R"(, {"name": "Key", "button": {"onClick": [{"call": "A.B.C"}]}})"),
       f + "Room/Key: button.onClick[0]: \"call\" must be \"Class.Handler\" or \"Handler\", got \"A.B.C\""},
      {"class-less call nobody answers", room(R"(, {"name": "Key", "button": {"onClick": [{"call": "OnNmber", "arg": 1}]}})"),
       f + "Room/Key: button.onClick[0]: no behaviour on the target \".\" (Room) has a handler \"OnNmber\""},
      {"include whose call to the including root fails",
       R"({"root": {"name": "R", "children": [{"name": "Pad", "include": "Prefabs/Pad"}]}})",
       f + "R/Pad/Key: button.onClick[0]: no behaviour on the target \"/\" (R) has a handler \"OnNumber\""},
      {"setActive to nowhere", room(R"(, {"name": "Key", "button": {"onClick": [{"setActive": "Popup", "value": true}]}})"),
       f + "Room/Key: button.onClick[0].setActive: no object at path \"Popup\" (Room has no child \"Popup\")"},
      {"bad enum text", R"({"root": {"name": "R", "text": {"align": "middle"}}})",
       f + "R: text.align: unknown value \"middle\" (expected left, center, right)"},
      {"image part of no width", R"({"root": {"name": "R", "image": {"part": [0, 0, 0, 10]}}})",
       f + "R: image.part: expected [x, y, width, height] with x and y from 0 and a width and height above 0"},
      {"image part short of a number", R"({"root": {"name": "R", "image": {"part": [0, 0, 10]}}})",
       f + "R: image.part: expected [x, y, width, height]"},
      {"huge number", R"({"root": {"name": "R", "pos": [1e39, 0]}})", f + "R: pos: number out of range"},
      {"number beyond JSON's range", R"({"root": {"name": "R", "pos": [1e400, 0]}})",
       "content/Prefabs/Bad.json:1:32: malformed JSON: number out of range"},
      {"wrong type of node", R"({"root": {"name": "R", "children": [3]}})", f + "R: children[0]: expected an object, got a number"},
      {"animator track outside", R"({"root": {"name": "R", "children": [{"name": "A", "animator": {"clips": [{"name": "c", "tracks": [{"path": ".", "property": "posx"}]}]}}]}})",
       f + "R/A: animator.clips[0].tracks[0].path: R is not inside the animator's object"},
      {"missing include", R"({"root": {"name": "R", "children": [{"name": "Pad", "include": "Prefabs/Nope"}]}})",
       f + "R/Pad: include \"Prefabs/Nope\": content/Prefabs/Nope.json: no such file"},
      {"widget with include", R"({"root": {"name": "R", "children": [{"name": "Pad", "include": "Prefabs/Nope", "image": {}}]}})",
       f + "R/Pad: \"image\" cannot be used with \"include\" (only name, active, tag, pos, rot, scale, size, pivot and children can)"},
  };
  // Needed by the row that includes Prefabs/Pad. The target "/" means the root of the including
  // file, here R, which has no behaviours, so the call finds no OnNumber there.
  write("Prefabs/Pad", R"({"root": {"name": "Pad", "children": [
        {"name": "Key", "button": {"onClick": [{"call": "OnNumber", "target": "/", "arg": 4}]}}]}})");
  for (const BrokenCase& c : cases) {
    write("Prefabs/Bad", c.json);
    // The same path is rewritten for each row, so a new library makes sure that no cached result
    // of an earlier row is used.
    ContentLibrary lib(root_);
    LoadResult r = lib.load("Prefabs/Bad");
    EXPECT_FALSE(r) << c.label;
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the label tells
    // which row failed.
    EXPECT_EQ(r.error, c.message) << c.label;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.label;
  }
}

TEST_F(ContentErrorsTest, IncludeCyclesAreFoundAndNothingIsBuilt) {
  write("Prefabs/A", R"({"root": {"name": "A", "children": [{"name": "ToB", "include": "Prefabs/B"}]}})");
  write("Prefabs/B", R"({"root": {"name": "B", "children": [{"name": "ToA", "include": "Prefabs/A"}]}})");
  ContentLibrary lib(root_);
  Scene scene;
  std::string error;
  EXPECT_EQ(lib.instantiate("Prefabs/A", scene.root(), &error), nullptr);
  // Each include level puts its own file and object path in front of the inner message, and the
  // cycle is spelled out from the first file back to itself.
  EXPECT_EQ(error,
            "content/Prefabs/A.json: A/ToB: include \"Prefabs/B\": content/Prefabs/B.json: B/ToA: include \"Prefabs/A\": "
            "include cycle: Prefabs/A -> Prefabs/B -> Prefabs/A");
  EXPECT_EQ(scene.root().childCount(), 0u);
  // B was reached while A was being loaded, but a template that failed this way must not stay in
  // the cache.
  EXPECT_FALSE(lib.isCached("Prefabs/B"));
}

TEST_F(ContentErrorsTest, BadResourcePathsAreRefused) {
  ContentLibrary lib(root_);
  // The last two would lead a file system to Prefabs/A, yet they are refused as spellings. The
  // check on the message tells this refusal apart from a file that is merely absent.
  for (const char* path : {"", "/etc/passwd", "../secret", "Prefabs//A", "Prefabs/./A"}) {
    LoadResult r = lib.load(path);
    EXPECT_FALSE(r) << path;
    EXPECT_NE(r.error.find("is not a resource path"), std::string::npos) << path << ": " << r.error;
  }
}

TEST_F(ContentErrorsTest, GarbageTruncationsAndDeepNestingNeverCrash) {
  std::ifstream in(KEYHOLE_TEST_FIXTURES "/content/Rooms/Good.json", std::ios::binary);
  const std::string good(std::istreambuf_iterator<char>(in), {});
  // A fixture that cannot be opened reads as an empty string. Stopping here also keeps the later
  // modulo by the size away from zero.
  ASSERT_GT(good.size(), 1000u);
  // The good room's classes are registered by content_library_test.cpp in this binary; its
  // include and sprites are copied next to it.
  fs::create_directories(root_ / "Rooms");
  fs::copy(KEYHOLE_TEST_FIXTURES "/content/Prefabs", root_ / "Prefabs", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy(KEYHOLE_TEST_FIXTURES "/content/Sprites", root_ / "Sprites", fs::copy_options::recursive);
  ContentLibrary lib(root_);
  std::string lastError;
  // Accepts either outcome and returns which it was: bytes that compile must also instantiate, and
  // bytes that do not must give a non-empty, one-line error. Callers that know the right outcome
  // assert it themselves.
  auto check = [&](const std::string& bytes) {
    write("Rooms/Fuzz", bytes);
    // The message lives outside the lambda so that the assertion on the unchanged room can print
    // it after the call.
    std::string& error = lastError;
    error.clear();
    std::unique_ptr<Template> t = lib.compile("Rooms/Fuzz", &error);
    if (t) {
      Scene scene;
      EXPECT_NE(lib.instantiate(*t, scene.root()), nullptr);
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    return t != nullptr;
  };
  // The unchanged room has to compile first, otherwise the refusals below would prove nothing
  // about the damage.
  ASSERT_TRUE(check(good)) << lastError;
  // Cutting off only trailing blanks would leave a valid file, so cuts stop before the last other
  // character. The first cut, at 0, tests an empty file.
  const size_t lastBrace = good.find_last_not_of(" \n");
  for (size_t cut = 0; cut < lastBrace; cut += 3) EXPECT_FALSE(check(good.substr(0, cut))) << cut;

  // A fixed seed gives the same damaged files in every run, so a failing round can be repeated.
  std::mt19937 rng(12345);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = good;
    // Rounds 0 to 3 change one to four bytes, then the count starts over.
    for (int k = 0; k < 1 + round % 4; ++k) bytes[rng() % bytes.size()] = static_cast<char>(rng() % 256);
    // The result is ignored on purpose: a changed byte may fall inside a name or equal the old
    // one, and the room can still be valid.
    check(bytes);
  }
  std::string noise(4096, '\0');
  for (char& ch : noise) ch = static_cast<char>(rng() % 256);
  EXPECT_FALSE(check(noise));
  // The brackets balance, so there is no early syntax error to stop a parser before it has gone
  // 200000 levels down.
  EXPECT_FALSE(check(std::string(200000, '[') + std::string(200000, ']')));
  std::string deep = "{\"root\": ";
  // Each round opens an object and an array, so the leaf lies about 800 JSON levels deep. All
  // nodes are named and use known keys, which leaves the depth as the reason for refusal.
  for (int i = 0; i < 400; ++i) deep += R"({"name": "N", "children": [)";
  deep += R"({"name": "Leaf"})";
  for (int i = 0; i < 400; ++i) deep += "]}";
  deep += "}";
  EXPECT_FALSE(check(deep));
}

}  // namespace
