// Tests of the keypad lock through the real keypad rooms: each room script is made by its
// registered class on a small room built in code (doors, lock, popup, display, cover, light,
// tanks), its fields set by name as a template would, and its handlers called by name as
// the template's controls call them. Level 4's row (scratch reveal, emptying close, answer
// that frees a handle) is tried on a stand-in behaviour that holds the lock as that room does.
#include "mechanics/keypad_lock.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"
#include "tests/support/scene_harness.h"

namespace {

using namespace kh;
using kh::test::kDt;
using kh::test::PointerRig;

// A keypad room built in code, with every part any keypad room may have.
struct KeypadRoom {
  PointerRig rig;
  std::vector<SceneObject*> objects;  // indexed like template nodes, for field assignment
  std::map<std::string, int> nodeOf;  // object name -> index
  SceneObject* root = nullptr;
  SceneBehaviour* level = nullptr;
  const BehaviourClass* cls = nullptr;

  // withScript false: the room's objects only, for a stand-in script.
  explicit KeypadRoom(int number, bool withScript = true) {
    root = &rig.scene.createObject("Level_" + std::to_string(number), rig.canvas);
    root->setSize({720, 1280});
    add("CloseDoor", {150, 0}, {260, 440});
    SceneObject& open = add("OpenDoor", {150, 0}, {260, 440});
    open.setActive(false);
    for (const char* leaf : {"LeafLeft", "LeafRight"}) {
      SceneObject& l = add(leaf, {0, 0}, {130, 440}, &open);
      l.image()->setFillMethod(FillMethod::Horizontal);
    }
    add("Cover", {150, 0}, {200, 200});  // below the lock, so that it never takes the lock's taps
    add("Lock", {150, 0}, {130, 150}).addButton();
    add("Torch", {-200, -300}, {120, 160}).addButton();
    add("Holder", {-200, 300}, {120, 160}).addButton();
    add("Rays", {0, 0}, {720, 1280}).setActive(false);
    add("Wire", {-200, 400}, {20, 200}).setActive(false);
    add("FireBall", {0, -400}, {60, 60}).setActive(false);
    for (int t = 1; t <= 9; ++t) add("Tank_" + std::to_string(t), {-250.0f + 60 * t, -200}, {100, 80}).addButton();
    SceneObject& popup = add("LockScreen", {0, 0}, {720, 1280});
    add("Display", {0, 290}, {440, 100}, &popup).addText();
    popup.setActive(false);
    // Rooms with a reveal start with the lock hidden; 52, 54 and 59 show it from the start.
    if (KeypadLock::row(number).reveal != KeypadLock::Reveal::None) find("Lock").setActive(false);

    if (!withScript) return;
    cls = BehaviourRegistry::global().find("Level" + std::to_string(number));
    if (!cls) return;
    auto b = cls->create();
    InstanceObjects inst{objects.data(), objects.size()};
    const std::map<std::string, std::string> fieldObject{
        {"closeDoor", "CloseDoor"}, {"openDoor", "OpenDoor"}, {"Lock", "Lock"}, {"lockScreen", "LockScreen"},
        {"displyText", "Display"},  {"hide", "Cover"},        {"Hide", "Cover"}, {"torch", "Torch"},
        {"holder", "Holder"},       {"rays", "Rays"},         {"wire", "Wire"},  {"fireBall", "FireBall"}};
    for (const FieldInfo& f : cls->fields()) {
      auto it = fieldObject.find(f.name);
      if (it == fieldObject.end()) continue;
      ContentValue v;
      v.node = nodeOf.at(it->second);
      f.assign(*b, v, inst);
    }
    level = &root->addBehaviour(std::move(b));
    // The lock's control calls the room, as the template binds it.
    find("Lock").button()->onClick.push_back([this] { call("OpenLockScreen"); });
  }

  SceneObject& add(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = rig.rect(name, at, size, parent ? parent : root);
    nodeOf[name] = static_cast<int>(objects.size());
    objects.push_back(&o);
    return o;
  }
  SceneObject& find(const std::string& name) { return *objects.at(nodeOf.at(name)); }
  std::string display() { return find("Display").text()->text(); }
  bool shown(const std::string& name) { return find(name).activeSelf(); }

  bool call(const std::string& handler, const HandlerArg& arg = HandlerArg::none()) {
    std::string error;
    bool ok = level && cls->call(*level, handler, arg, &error);
    EXPECT_TRUE(ok) << handler << ": " << error;
    return ok;
  }
  void press(int digit) { call("OnClick_Number", HandlerArg::integer(digit)); }
  void enter(const std::string& digits) {
    for (char c : digits) press(c - '0');
  }
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5); i < n; ++i) rig.scene.frame(kDt);
  }
  bool doorOpen() { return shown("OpenDoor") && !shown("CloseDoor"); }
  Vec2 at(const std::string& name) {
    Vec3 p = find(name).localPosition();
    return {p.x, p.y};
  }
};

// Opens the popup the way each room's reveal asks.
void revealAndOpen(KeypadRoom& room) {
  if (room.cls->handler("TorchOn")) room.call("TorchOn");
  if (room.cls->handler("HideItems")) room.call("HideItems");
  room.call("OpenLockScreen");
}

struct EntryCase {
  int level;
  // Presses and the display after each; the last press solves the lock.
  std::vector<std::pair<int, std::string>> steps;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << "level " << c.level; }

class KeypadEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(KeypadEntry, FillsToTheAnswerLengthEmptiesWhenFullAndSolvesOnlyOnTheFillingPress) {
  const EntryCase& c = GetParam();
  KeypadRoom room(c.level);
  ASSERT_NE(room.level, nullptr) << "no class Level" << c.level;
  revealAndOpen(room);
  for (size_t i = 0; i < c.steps.size(); ++i) {
    ASSERT_TRUE(room.shown("LockScreen")) << "the popup closed before press " << i + 1;
    room.press(c.steps[i].first);
    EXPECT_EQ(room.display(), c.steps[i].second) << "after press " << i + 1;
  }
  // Solved: the popup is hidden for good, the lock is drawn disabled (not switched off).
  EXPECT_FALSE(room.shown("LockScreen"));
  Button* lock = room.find("Lock").button();
  EXPECT_FALSE(lock->interactable());
  EXPECT_TRUE(lock->enabled());
  EXPECT_EQ(room.display(), KeypadLock::row(c.level).answer);

  // The door opens after the row's delay, not before.
  double delay = KeypadLock::row(c.level).doorDelay;
  room.run(delay - 0.05);
  EXPECT_FALSE(room.doorOpen()) << "opened before " << delay << " s";
  room.run(0.1);
  EXPECT_TRUE(room.doorOpen()) << "not open " << delay + 0.05 << " s after the answer";
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, KeypadEntry,
    ::testing::Values(
        // "30": a wrong pair fills the display; the next press only empties it, its digit lost.
        EntryCase{10, {{3, "3"}, {1, "31"}, {7, ""}, {3, "3"}, {0, "30"}}},
        // "9": one character; a wrong digit stays, the next press empties, then 9; 0.5 s door.
        EntryCase{11, {{4, "4"}, {9, ""}, {9, "9"}}},
        // "523039999": nine characters; the tenth press empties the full wrong display.
        EntryCase{94,
                  {{5, "5"}, {2, "52"}, {3, "523"}, {0, "5230"}, {3, "52303"}, {9, "523039"}, {9, "5230399"},
                   {9, "52303999"}, {8, "523039998"}, {9, ""}, {5, "5"}, {2, "52"}, {3, "523"}, {0, "5230"},
                   {3, "52303"}, {9, "523039"}, {9, "5230399"}, {9, "52303999"}, {9, "523039999"}}},
        // "365" with the lock in sight from the start: the answer's prefix is not checked early.
        EntryCase{54, {{3, "3"}, {6, "36"}, {5, "365"}}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// A wrong full entry shows red and buzzes until the press that empties it; the display's own
// colour is back for the retry, and a partial entry is never marked.
TEST(KeypadLock, AWrongEntryShowsRedAndBuzzesUntilThePressThatEmptiesIt) {
  SilentAudio audio;
  AudioService::install(&audio);
  for (int level : {10, 11, 94}) {
    SCOPED_TRACE("level " + std::to_string(level));
    KeypadRoom room(level);
    revealAndOpen(room);
    Text& display = *room.find("Display").text();
    const Color own{0.55f, 1, 0.62f, 1};
    display.setColor(own);
    const std::string answer = KeypadLock::row(level).answer;
    std::string wrong = answer;
    wrong.back() = wrong.back() == '1' ? '2' : '1';
    room.enter(wrong.substr(0, wrong.size() - 1));
    EXPECT_EQ(display.color().r, own.r) << "a partial entry is not wrong yet";
    const uint64_t before = audio.played();
    room.enter(wrong.substr(wrong.size() - 1));
    EXPECT_EQ(display.color().r, KeypadLock::kWrongColor.r);
    ASSERT_GT(audio.played(), before);
    EXPECT_EQ(audio.record().back(), sound::kWrong);
    room.run(2);
    EXPECT_EQ(display.color().r, KeypadLock::kWrongColor.r) << "still wrong until the next press";
    room.press(answer[0] - '0');  // empties the display
    EXPECT_EQ(room.display(), "");
    EXPECT_EQ(display.color().g, own.g);
    room.enter(answer);
    EXPECT_FALSE(room.shown("LockScreen"));
  }
  AudioService::install(nullptr);
}

TEST(KeypadLock, ClosingThePopupKeepsThePartialEntry) {
  KeypadRoom room(10);
  revealAndOpen(room);
  room.press(3);
  room.call("OnClick_ClosePopUp", HandlerArg::object(&room.find("LockScreen")));
  EXPECT_FALSE(room.shown("LockScreen"));
  room.call("OpenLockScreen");
  EXPECT_TRUE(room.shown("LockScreen"));
  EXPECT_EQ(room.display(), "3");
  room.press(0);
  EXPECT_FALSE(room.shown("LockScreen"));  // "30": solved across the close
}

TEST(KeypadLock, ASolvedLockNoLongerOpensThePopup) {
  KeypadRoom room(52);
  room.rig.tap(room.at("Lock"));  // a real tap on the lock opens the popup
  ASSERT_TRUE(room.shown("LockScreen"));
  room.enter("365");
  ASSERT_FALSE(room.shown("LockScreen"));
  room.rig.tap(room.at("Lock"));
  EXPECT_FALSE(room.shown("LockScreen"));
  room.run(0.2);
  EXPECT_TRUE(room.doorOpen());
}

// Each reveal form, called twice: the second call changes nothing.
TEST(KeypadLock, EveryRevealFormTwiceIsTheSameAsOnce) {
  struct Expect {
    int level;
    bool coverShown, raysShown, wireShown, torchOff, holderOff;
  };
  for (const Expect& e : {Expect{10, false, false, false, false, false}, Expect{60, true, true, false, true, false},
                          Expect{76, true, true, true, false, true}, Expect{94, true, false, false, false, false},
                          Expect{95, false, false, false, false, false}}) {
    SCOPED_TRACE("level " + std::to_string(e.level));
    KeypadRoom room(e.level);
    ASSERT_NE(room.level, nullptr);
    const char* reveal = room.cls->handler("HideItems") ? "HideItems" : "TorchOn";
    for (int i = 0; i < 2; ++i) {
      room.call(reveal);
      EXPECT_TRUE(room.shown("Lock"));
      EXPECT_TRUE(room.find("Lock").button()->acceptsTaps());
      EXPECT_EQ(room.shown("Cover"), e.coverShown);
      EXPECT_EQ(room.shown("Rays"), e.raysShown);
      EXPECT_EQ(room.shown("Wire"), e.wireShown);
      // The light's button is switched off but keeps its look: still interactable.
      EXPECT_EQ(room.find("Torch").button()->enabled(), !e.torchOff);
      EXPECT_EQ(room.find("Holder").button()->enabled(), !e.holderOff);
      EXPECT_TRUE(room.find("Torch").button()->interactable());
      EXPECT_TRUE(room.find("Holder").button()->interactable());
    }
  }
}

// Level 26: the tank count is read when a fire ball lands, not at the tap.
struct TankRoom : KeypadRoom {
  TankRoom() : KeypadRoom(26) {
    for (int t = 1; t <= 9; ++t) tanks.push_back(find(name(t)).ref());
  }
  static std::string name(int tank) { return "Tank_" + std::to_string(tank); }
  void strike(int tank) { call("OnClick_Tank", HandlerArg::object(tanks[tank - 1].get())); }
  bool standing(int tank) { return tanks[tank - 1].get() != nullptr; }
  std::vector<ObjRef> tanks;  // a landed ball removes its tank
};

TEST(KeypadLock, LevelTwentySixEightTanksNeverOpenTheNinthOpensAtItsLanding) {
  TankRoom room;
  for (int t = 1; t <= 8; ++t) {
    room.strike(t);
    EXPECT_FALSE(room.tanks[t - 1]->button()->enabled()) << "tank " << t << " still tappable";
  }
  room.run(1.0);
  EXPECT_FALSE(room.doorOpen());
  EXPECT_FALSE(room.standing(8));  // landed: tank and ball gone

  room.strike(9);
  room.run(0.55);
  EXPECT_FALSE(room.doorOpen()) << "opened before the ninth ball landed and the door waited";
  room.run(0.1);
  EXPECT_TRUE(room.doorOpen());
}

TEST(KeypadLock, LevelTwentySixAFlightStillUnderWayAtTheNinthTapOpensTheDoor) {
  TankRoom room;
  for (int t = 1; t <= 7; ++t) room.strike(t);
  room.run(1.0);
  room.strike(8);
  room.run(0.3);
  room.strike(9);  // the eighth ball lands 0.2 s from now and reads nine
  room.run(0.25);
  EXPECT_FALSE(room.doorOpen());
  room.run(0.1);
  EXPECT_TRUE(room.doorOpen());
  EXPECT_TRUE(room.standing(9)) << "the ninth ball is still flying";
}

// Level 4's room is built elsewhere; its row is held here the way that room holds it.
class ScratchRoom : public SceneBehaviour {
 public:
  ObjRef closeDoor, openDoor, Lock, lockScreen;
  TextRef displyText;
  std::vector<std::string> calls;
  KeypadLock keypad{*this, KeypadLock::row(4),
                    {.lock = &Lock, .lockScreen = &lockScreen, .display = &displyText},
                    {.openDoor = [this] { return OpenDoor(); },
                     .onAnswer = [this] {
                       calls.push_back(lockScreen->activeSelf() ? "handle, popup shown" : "handle");
                     }}};
  Routine OpenDoor() {
    calls.push_back("door");
    co_return;
  }
};

TEST(KeypadLock, LevelFourClosesEmptyAndTheAnswerFreesTheHandleInsteadOfTheDoor) {
  KeypadRoom room(4, false);
  ScratchRoom& s = static_cast<ScratchRoom&>(room.root->addBehaviour(std::make_unique<ScratchRoom>()));
  s.Lock = room.find("Lock").ref();
  s.lockScreen = room.find("LockScreen").ref();
  s.displyText = TextRef(room.find("Display").ref());
  room.find("Lock").button()->setInteractable(false);  // level 4's lock starts not interactable

  s.keypad.reveal();  // the dirt is rubbed away
  EXPECT_TRUE(room.shown("Lock"));
  EXPECT_TRUE(room.find("Lock").button()->interactable());

  s.keypad.openLockScreen();
  s.keypad.number(2);
  s.keypad.number(6);
  s.keypad.close();
  EXPECT_FALSE(room.shown("LockScreen"));
  EXPECT_EQ(room.display(), "");

  s.keypad.openLockScreen();
  for (int d : {2, 6, 8}) s.keypad.number(d);
  EXPECT_EQ(s.calls, std::vector<std::string>{"handle, popup shown"});  // before the popup closes; no door
  EXPECT_FALSE(room.shown("LockScreen"));
  EXPECT_FALSE(room.find("Lock").button()->interactable());
}

TEST(KeypadLock, EveryKeypadLevelHasARowWhoseAnswerIsOneToNineDigits) {
  int rows = 0;
  for (int level = 1; level <= 100; ++level) {
    if (!KeypadLock::isKeypadLevel(level)) continue;
    ++rows;
    const std::string& a = KeypadLock::row(level).answer;
    EXPECT_TRUE(a.size() >= 1 && a.size() <= 9 && a.find_first_not_of("0123456789") == std::string::npos)
        << "level " << level << ": \"" << a << "\"";
  }
  EXPECT_EQ(rows, 30);
  EXPECT_EQ(KeypadLock::row(3).answer, "");  // not a keypad level: a lock that never opens
}

}  // namespace
