// Tests of loading and instantiating content: a good room with fields of every kind,
// bindings of several argument kinds, show/hide bindings, an included keypad, sprites by
// resource path (found, header-only sizes, missing) and the error panel.
#include "platform/content/content_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/debug_log.h"
#include "platform/scene/scene.h"

namespace {

using namespace kh;

// The list is a function-local static, so it exists on first use and both behaviour classes below
// append to the same one. It outlives each test, which is why SetUp clears it; otherwise a wake
// order check would also see the entries of earlier tests.
std::vector<std::string>& wakeOrder() {
  static std::vector<std::string> order;
  return order;
}

// The members cover the kinds of field that content can set, and the handlers cover the kinds of
// argument a binding can pass. Each handler only appends one line to `calls`, so a test can check
// which handlers ran, with what argument and in what order, in a single comparison.
class ContentTestRoom : public SceneBehaviour {
 public:
  ObjRef door;
  ImageRef doorImage;
  TextRef label;
  InputRef answer;
  ButtonRef lockButton;
  ToggleRef hintToggle;
  SliderRef volume;
  SpriteRef openSprite = nullptr;
  // The defaults of these plain values differ from what the fixture authors (3, 1.5 and true), so
  // a field the loader skipped fails its check.
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string word;
  Vec2 v2;
  Vec3 v3;
  Color tint;
  std::vector<ObjRef> spots;
  std::vector<int> digits;
  ObjRef empty;

  // What the wake hook saw, to prove fields are set before it runs.
  bool wokeWithDoor = false;
  // -1 is neither the default of `count` (0) nor the authored 3. A failing check therefore tells a
  // hook that never ran (-1) from one that ran before the fields were set (0).
  int countAtWake = -1;
  std::vector<std::string> calls;

  void onWake() override {
    wakeOrder().push_back("room");
    // The null test comes first because door->name() may only be reached once the reference
    // resolves.
    wokeWithDoor = door.get() != nullptr && door->name() == "Door";
    countAtWake = count;
  }
  void OnNumber(int n) { calls.push_back("number " + std::to_string(n)); }
  // std::to_string writes a float with six decimals, so 2 is logged as "speed 2.000000"; expected
  // strings must be spelled that way.
  void OnSpeed(float f) { calls.push_back("speed " + std::to_string(f)); }
  void OnWord(const std::string& w) { calls.push_back("word " + w); }
  // A null object is logged as "none" instead of being dereferenced, so a test can tell a call
  // with no object from no call at all.
  void OnObject(SceneObject* o) { calls.push_back("object " + (o ? o->name() : std::string("none"))); }
  void OnInput(InputField* f) { calls.push_back("input " + (f ? f->text() : std::string("none"))); }
  // A null toggle also reads as "off", so only the "on" line proves that a toggle was passed.
  void OnToggle(Toggle* t) { calls.push_back(std::string("toggle ") + (t && t->isOn() ? "on" : "off")); }
  void OnFlag(bool b) { calls.push_back(std::string("flag ") + (b ? "true" : "false")); }
  void OnPlain() { calls.push_back("plain"); }
};

// The strings are the names by which the registry finds members, so renaming a member here without
// its string keeps content working, while changing the string breaks the fixture. No kind is
// passed: it follows from the member's type, as `spots` shows by being reported as a list of
// objects.
KH_REGISTER_BEHAVIOUR(ContentTestRoom) {
  c.field("door", &ContentTestRoom::door);
  c.field("doorImage", &ContentTestRoom::doorImage);
  c.field("label", &ContentTestRoom::label);
  c.field("answer", &ContentTestRoom::answer);
  c.field("lockButton", &ContentTestRoom::lockButton);
  c.field("hintToggle", &ContentTestRoom::hintToggle);
  c.field("volume", &ContentTestRoom::volume);
  c.field("openSprite", &ContentTestRoom::openSprite);
  c.field("count", &ContentTestRoom::count);
  c.field("speed", &ContentTestRoom::speed);
  c.field("flag", &ContentTestRoom::flag);
  c.field("word", &ContentTestRoom::word);
  c.field("v2", &ContentTestRoom::v2);
  c.field("v3", &ContentTestRoom::v3);
  c.field("tint", &ContentTestRoom::tint);
  c.field("spots", &ContentTestRoom::spots);
  c.field("digits", &ContentTestRoom::digits);
  c.field("empty", &ContentTestRoom::empty);
  c.handler("OnNumber", &ContentTestRoom::OnNumber);
  c.handler("OnSpeed", &ContentTestRoom::OnSpeed);
  c.handler("OnWord", &ContentTestRoom::OnWord);
  c.handler("OnObject", &ContentTestRoom::OnObject);
  c.handler("OnInput", &ContentTestRoom::OnInput);
  c.handler("OnToggle", &ContentTestRoom::OnToggle);
  c.handler("OnFlag", &ContentTestRoom::OnFlag);
  c.handler("OnPlain", &ContentTestRoom::OnPlain);
}

// It has no fields or handlers and serves only to record when a child wakes relative to the room.
class ContentTestChild : public SceneBehaviour {
 public:
  void onWake() override { wakeOrder().push_back("child"); }
};
KH_REGISTER_BEHAVIOUR(ContentTestChild) {}

class ContentTestKeypad : public SceneBehaviour {
 public:
  TextRef display;
  // Digits are appended to the text already shown, so pressing 7 twice gives "77". Without a
  // display the key press does nothing.
  void OnKey(int digit) {
    if (display) display->setText(display->text() + std::to_string(digit));
  }
};
KH_REGISTER_BEHAVIOUR(ContentTestKeypad) {
  c.field("display", &ContentTestKeypad::display);
  c.handler("OnKey", &ContentTestKeypad::OnKey);
}

// A second registration under a taken name: logged, ignored, no crash.
class ContentTestImpostor : public SceneBehaviour {};
// The call matters, not the stored result: it runs during static initialisation, before any test.
// Variables in one file are initialised from top to bottom, so this stays below the registration
// of ContentTestRoom for that class to claim the name first.
// RegistryCallsByNameAndChecksTheArgument looks for the resulting problem line.
[[maybe_unused]] const bool kImpostorAdded = BehaviourRegistry::global().add<ContentTestImpostor>(
    "ContentTestRoom", [](ClassBuilder<ContentTestImpostor>&) {});

// GoogleTest builds a new fixture object for each test, so the library's cache and the scene start
// fresh every time. The behaviour registry and the debug log are global and carry over between
// tests.
class ContentLibraryTest : public ::testing::Test {
 protected:
  // Clearing the log here lets tests count its lines or read the last one without seeing what an
  // earlier test wrote.
  void SetUp() override {
    DebugLog::global().setEcho(false);
    DebugLog::global().clear();
    wakeOrder().clear();
  }
  void TearDown() override { DebugLog::global().setEcho(true); }

  // The checks use EXPECT because the ASSERT macros return without a value and so do not compile
  // in a function that returns a pointer. A failed load is recorded and gives nullptr, so callers
  // must assert on the result before using it.
  SceneObject* makeRoom() {
    LoadResult r = lib_.load("Rooms/Good");
    EXPECT_TRUE(r) << r.error;
    if (!r) return nullptr;
    SceneObject* room = lib_.instantiate(*r.tmpl, scene_.root());
    EXPECT_NE(room, nullptr);
    return room;
  }
  // The result is dereferenced unchecked: pass only a non-null room whose root carries a
  // ContentTestRoom.
  static ContentTestRoom& script(SceneObject* room) { return *room->behaviour<ContentTestRoom>(); }

  // The library is declared before the scene, and members are destroyed in reverse order, so the
  // templates and sprites it owns outlive the scene's objects. The path is joined from adjacent
  // literals, so the macro must expand to a string literal.
  ContentLibrary lib_{KEYHOLE_TEST_FIXTURES "/content"};
  Scene scene_;
};

TEST_F(ContentLibraryTest, LoadsOnceAndBuildsTheAuthoredTree) {
  LoadResult first = lib_.load("Rooms/Good");
  ASSERT_TRUE(first) << first.error;
  EXPECT_EQ(lib_.load("Rooms/Good").tmpl, first.tmpl);  // cache hit
  EXPECT_TRUE(lib_.isCached("Prefabs/Keypad"));       // loaded through the include

  SceneObject* room = lib_.instantiate(*first.tmpl, scene_.root());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->parent(), &scene_.root());
  EXPECT_EQ(room->path(), "Root/Room");
  std::vector<std::string> names;
  for (auto& c : room->children()) names.push_back(c->name());
  // The whole list is compared, so adding, dropping or reordering a direct child in the fixture
  // fails here.
  EXPECT_EQ(names, (std::vector<std::string>{"Door", "Label", "Answer", "Hint", "Volume", "Popup", "Open", "Spots",
                                              "Keypad", "Lamp", "List", "Shadows"}));

  SceneObject* door = room->findChild("Door");
  EXPECT_EQ(door->tag(), "door");
  EXPECT_EQ(door->localPosition(), (Vec3{0, 100, 0}));
  EXPECT_FLOAT_EQ(door->localEulerAngles().z, 90);
  EXPECT_EQ(door->localScale(), (Vec3{-1, 1, 1}));
  EXPECT_EQ(door->size(), (Vec2{200, 400}));  // native size of the SVG replaces the authored one
  ASSERT_NE(door->image(), nullptr);
  // This compares pointers, not contents: asking the library for the same path again must give the
  // very sprite the door already uses.
  EXPECT_EQ(door->image()->sprite(), lib_.sprite("Sprites/Door"));
  EXPECT_FLOAT_EQ(door->image()->color().a, 0.5f);
  ASSERT_NE(door->collider(), nullptr);
  EXPECT_TRUE(door->collider()->isTrigger);
  EXPECT_EQ(door->collider()->size, (Vec2{200, 400}));  // defaults to the object's size

  Text* label = room->findChild("Label")->text();
  EXPECT_EQ(label->text(), "Hello");
  EXPECT_EQ(label->align(), TextAlign::Left);
  EXPECT_EQ(label->color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(room->findChild("Answer")->inputField()->text(), "12");  // the limit trims authored text
  EXPECT_FALSE(room->findPath("Hint/Check")->activeSelf());          // toggle authored off hides its graphic
  // The fill has to match the authored slider value straight after instantiation, before anything
  // moves the slider.
  EXPECT_FLOAT_EQ(room->findPath("Volume/Fill")->image()->fillAmount(), 0.25f);
  EXPECT_FALSE(room->findChild("Popup")->activeSelf());
}

TEST_F(ContentLibraryTest, FieldsOfEveryKindAreSetBeforeWake) {
  SceneObject* room = makeRoom();
  ASSERT_NE(room, nullptr);
  ContentTestRoom& s = script(room);
  EXPECT_EQ(s.className(), "ContentTestRoom");
  EXPECT_TRUE(s.wokeWithDoor);
  EXPECT_EQ(s.countAtWake, 3);
  EXPECT_EQ(wakeOrder(), (std::vector<std::string>{"room", "child"}));  // parent before children

  // Each reference is compared with the live object or component in this room, which shows that
  // authored paths are resolved against the new instance and then narrowed to the component the
  // field's type asks for.
  EXPECT_EQ(s.door.get(), room->findChild("Door"));
  EXPECT_EQ(s.doorImage.get(), room->findChild("Door")->image());
  EXPECT_EQ(s.label.get(), room->findChild("Label")->text());
  EXPECT_EQ(s.answer.get(), room->findChild("Answer")->inputField());
  EXPECT_EQ(s.lockButton.get(), room->findChild("Door")->button());
  EXPECT_EQ(s.hintToggle.get(), room->findChild("Hint")->toggle());
  EXPECT_EQ(s.volume.get(), room->findChild("Volume")->slider());
  EXPECT_EQ(s.openSprite, lib_.sprite("Sprites/Door"));
  EXPECT_FLOAT_EQ(s.speed, 1.5f);
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.word, "58");
  EXPECT_EQ(s.v2, (Vec2{1, 2}));
  EXPECT_EQ(s.v3, (Vec3{1, 2, 3}));
  EXPECT_EQ(s.tint, (Color{1, 0, 0, 1}));
  ASSERT_EQ(s.spots.size(), 3u);
  EXPECT_EQ(s.spots[0].get(), room->findPath("Spots/A"));
  EXPECT_EQ(s.spots[1].get(), room->findPath("Spots/B"));
  // An entry without a target keeps its place in the list, so the size stays 3 and the indexes of
  // other entries do not shift.
  EXPECT_FALSE(s.spots[2]);
  EXPECT_EQ(s.digits, (std::vector<int>{5, 8}));
  EXPECT_FALSE(s.empty);
}

TEST_F(ContentLibraryTest, BindingsCallHandlersWithTheirArguments) {
  SceneObject* room = makeRoom();
  ASSERT_NE(room, nullptr);
  ContentTestRoom& s = script(room);

  // One click gives two lines, "number 3" and "object Door", because the door has two click
  // bindings that run in order.
  room->findChild("Door")->button()->click();
  InputField* answer = room->findChild("Answer")->inputField();
  answer->focus();
  // The field already holds "12", which is its limit, so the typed character is dropped and the
  // handler still reads "12" when editing ends.
  answer->insertText("x");
  answer->endEdit();
  room->findChild("Hint")->toggle()->setIsOn(true);
  // The handler must hear 0.5, not the 0.75 passed in here.
  room->findChild("Volume")->slider()->setValue(0.75f);
  // Open also shows the popup, but that binding calls no handler, so only its "word hi" and
  // "object B" calls leave lines.
  room->findChild("Open")->button()->click();
  EXPECT_EQ(s.calls, (std::vector<std::string>{"number 3", "object Door", "input 12", "toggle on", "speed 0.500000",
                                               "word hi", "object B"}));
  EXPECT_TRUE(room->findPath("Hint/Check")->activeSelf());

  // The walkthrough runner finds controls by what they are bound to.
  const auto& notes = room->findChild("Door")->bindingNotes();
  // There is one note per binding, in the same order as the calls. Arguments are kept as text,
  // hence "3" in quotes.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].event, "click");
  EXPECT_EQ(notes[0].handler, "OnNumber");
  EXPECT_EQ(notes[0].arg, "3");
  EXPECT_EQ(room->findChild("Answer")->bindingNotes().at(0).event, "endEdit");
  EXPECT_EQ(room->findChild("Hint")->bindingNotes().at(0).event, "valueChanged");
  // The note holds the authored path, while the handler received the resolved object, whose name
  // is just "B".
  EXPECT_EQ(room->findChild("Open")->bindingNotes().at(2).arg, "Spots/B");
}

TEST_F(ContentLibraryTest, SetActiveBindingsShowAndHideWithoutCode) {
  SceneObject* room = makeRoom();
  ASSERT_NE(room, nullptr);
  SceneObject* popup = room->findChild("Popup");
  room->findChild("Open")->button()->click();
  EXPECT_TRUE(popup->activeSelf());
  // Close sits inside the popup it hides, so the click deactivates the button's own ancestor while
  // it is being handled.
  popup->findChild("Close")->button()->click();
  EXPECT_FALSE(popup->activeSelf());
  const BindingNote& note = popup->findChild("Close")->bindingNotes().at(0);
  // Show and hide bindings are noted under the name "setActive" with the target as argument, so
  // they can be found like ordinary handlers.
  EXPECT_EQ(note.handler, "setActive");
  EXPECT_EQ(note.arg, "Popup");
}

TEST_F(ContentLibraryTest, HandlersOfAHiddenOrRemovedRoomDoNothing) {
  SceneObject* room = makeRoom();
  ASSERT_NE(room, nullptr);
  ContentTestRoom& s = script(room);
  // The button is fetched while the room is visible and then clicked directly, without a pointer.
  // The refusal thus has to come from the binding and not from hit testing.
  Button* door = room->findChild("Door")->button();
  room->setActive(false);
  door->click();
  EXPECT_TRUE(s.calls.empty());
  std::string why;
  // A call by name is refused in the same way as a click, and the reason is handed back through
  // `why`.
  EXPECT_FALSE(BehaviourRegistry::global().call(s, "OnPlain", HandlerArg::none(), &why));
  EXPECT_NE(why.find("not live"), std::string::npos) << why;
  room->setActive(true);
  door->click();
  // Both door bindings run once for the new click; the click made while hidden is not replayed, or
  // there would be four lines.
  EXPECT_EQ(s.calls.size(), 2u);

  // The reference is taken before the object is destroyed, because it can still be asked
  // afterwards whether its target exists, which a raw pointer cannot.
  ObjRef roomRef = room->ref();
  SceneObject* open = room->findChild("Open");
  scene_.destroy(room);
  open->button()->click();  // the object is still in memory until the frame ends
  EXPECT_EQ(s.calls.size(), 2u);
  // This frame completes the removal. From here on `room`, `open`, `door` and `s` dangle, so only
  // `roomRef` may be used.
  scene_.frame(Scene::kFixedStep);
  EXPECT_FALSE(roomRef);
}

TEST_F(ContentLibraryTest, RegistryCallsByNameAndChecksTheArgument) {
  SceneObject* room = makeRoom();
  ASSERT_NE(room, nullptr);
  ContentTestRoom& s = script(room);
  const BehaviourRegistry& reg = BehaviourRegistry::global();
  EXPECT_TRUE(reg.call(s, "OnNumber", HandlerArg::integer(9)));
  EXPECT_TRUE(reg.call(s, "OnSpeed", HandlerArg::integer(2)));  // an int fits a float
  EXPECT_TRUE(reg.call(s, "OnFlag", HandlerArg::boolean(true)));
  EXPECT_TRUE(reg.call(s, "OnInput", HandlerArg::object(room->findChild("Answer"))));
  EXPECT_TRUE(reg.call(s, "OnInput", HandlerArg::object(room->findChild("Label"))));  // no field there: none
  std::string why;
  // Text is not converted to a number even when it holds digits, so this call returns false and
  // adds nothing to `calls`.
  EXPECT_FALSE(reg.call(s, "OnNumber", HandlerArg::text("9"), &why));
  EXPECT_FALSE(reg.call(s, "OnMissing", HandlerArg::none(), &why));
  EXPECT_NE(why.find("no handler \"OnMissing\""), std::string::npos) << why;
  // Only the five accepted calls appear; a refused call must not reach the handler at all.
  EXPECT_EQ(s.calls, (std::vector<std::string>{"number 9", "speed 2.000000", "flag true", "input 12", "input none"}));

  // The taken name kept its first class; the repeat was logged.
  const BehaviourClass* cls = reg.find("ContentTestRoom");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(cls->isInstance(s));
  bool logged = false;
  // The problem list is global, so it is searched for one message instead of being compared as a
  // whole.
  for (const std::string& p : reg.problems()) logged |= p.find("\"ContentTestRoom\" registered twice") != std::string::npos;
  EXPECT_TRUE(logged);
  // A std::vector<ObjRef> member is described by its element kind plus a list flag, not by a kind
  // of its own.
  EXPECT_EQ(cls->field("spots")->kind, ValueKind::Object);
  EXPECT_TRUE(cls->field("spots")->isList);
  EXPECT_EQ(cls->handler("OnToggle")->arg, ArgKind::Toggle);
  EXPECT_EQ(cls->handler("OnWord")->arg, ArgKind::String);
}

TEST_F(ContentLibraryTest, IncludedTemplateKeepsItsOwnPathsAndTakesOverrides) {
  SceneObject* room = makeRoom();
  ASSERT_NE(room, nullptr);
  SceneObject* keypad = room->findChild("Keypad");
  ASSERT_NE(keypad, nullptr);
  EXPECT_EQ(keypad->localPosition(), (Vec3{0, -300, 0}));  // overridden; the name too
  std::vector<std::string> names;
  for (auto& c : keypad->children()) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Display", "Key7", "Key5", "Extra"}));  // local children appended
  auto* pad = keypad->behaviour<ContentTestKeypad>();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->display.get(), keypad->findChild("Display")->text());  // resolved inside the include
  keypad->findChild("Key7")->button()->click();
  keypad->findChild("Key7")->button()->click();
  // Two clicks give two digits, so the binding calls the keypad's handler each time and the
  // display keeps what it had.
  EXPECT_EQ(keypad->findChild("Display")->text()->text(), "77");
}

TEST_F(ContentLibraryTest, IncludedBindingsReachTheIncludingRoot) {
  SceneObject* room = makeRoom();
  ASSERT_NE(room, nullptr);
  // Key5: a class-less call on the keypad itself, then two calls on the including room's
  // script, in the authored order; the arg path stays the keypad's own.
  room->findPath("Keypad/Key5")->button()->click();
  EXPECT_EQ(room->findPath("Keypad/Display")->text()->text(), "5");
  EXPECT_EQ(script(room).calls, (std::vector<std::string>{"number 5", "object Display"}));
  // Index 1 is Key5's second binding, right after the keypad's own call. It is the same one that
  // the error below names as button.onClick[1].
  EXPECT_EQ(room->findPath("Keypad/Key5")->bindingNotes().at(1).handler, "OnNumber");

  // On its own the keypad has no room to call into.
  LoadResult alone = lib_.load("Prefabs/Keypad");
  // makeRoom has already loaded the keypad through the include, so this also shows that an earlier
  // load does not let a direct one past the check.
  EXPECT_FALSE(alone);
  // The full text is compared because an author needs every part of it: the file, the object's
  // path, the binding's index and the reason.
  EXPECT_EQ(alone.error,
            "content/Prefabs/Keypad.json: KeypadRoot/Key5: button.onClick[1]: the target is given from the root of an "
            "including template, so this template can only be included");
}

TEST_F(ContentLibraryTest, PointerAnimatorAndScrollAreWired) {
  SceneObject* room = makeRoom();
  ASSERT_NE(room, nullptr);
  SceneObject* lamp = room->findChild("Lamp");
  ASSERT_NE(lamp->pointerEvents(), nullptr);
  // The listeners are run directly, so this tests the wiring of the binding and not how a pointer
  // finds the lamp.
  for (auto& listener : lamp->pointerEvents()->onDown) listener();
  EXPECT_EQ(script(room).calls, (std::vector<std::string>{"plain"}));
  EXPECT_EQ(lamp->bindingNotes().at(0).event, "pointerDown");

  Animator* anim = lamp->animator();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->currentClip(), "glow");  // auto-played when shown
  ASSERT_EQ(anim->clips.at(0).tracks.size(), 1u);
  EXPECT_EQ(anim->clips[0].tracks[0].path, "Bulb");  // the template path, made relative to the animator
  EXPECT_DOUBLE_EQ(anim->clips[0].length, 1.0);      // no length given: up to the last key
  // Half a second is the middle of the one-second clip, where the bulb's alpha should be 0.5. The
  // tolerance allows for float rounding.
  scene_.frame(0.5);
  EXPECT_NEAR(lamp->findChild("Bulb")->image()->color().a, 0.5f, 1e-4);

  EXPECT_EQ(room->findChild("List")->scrollView()->content.get(), room->findPath("List/Content"));
}

TEST_F(ContentLibraryTest, MissingSpriteLoadsAsAPlaceholderAndLogsOnce) {
  SceneObject* room = makeRoom();
  ASSERT_NE(room, nullptr);
  SpriteRef s1 = room->findPath("Shadows/S1")->image()->sprite();
  ASSERT_NE(s1, nullptr);
  EXPECT_TRUE(s1->missing);
  // Both shadows name the same absent path and must share one placeholder, which is what makes a
  // single log line possible.
  EXPECT_EQ(room->findPath("Shadows/S2")->image()->sprite(), s1);
  ASSERT_NE(lib_.instantiate("Rooms/Good", scene_.root()), nullptr);  // a second instance: no new line
  int lines = 0;
  // find() != npos adds 0 or 1, so this counts matching lines, not matches within a line.
  for (const std::string& l : DebugLog::global().lines()) lines += l.find("\"Sprites/Absent\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(ContentLibraryTest, SpritesReadTheirSizeFromTheHeader) {
  SpriteRef door = lib_.sprite("Sprites/Door");
  EXPECT_FALSE(door->missing);
  EXPECT_TRUE(door->isSvg);
  EXPECT_EQ(door->name, "Door");
  EXPECT_EQ(door->nativeSize, (Vec2{200, 400}));
  EXPECT_EQ(lib_.sprite("Sprites/Box")->nativeSize, (Vec2{64, 32}));  // from the viewBox
  SpriteRef key = lib_.sprite("Sprites/Key");
  EXPECT_FALSE(key->missing);
  EXPECT_FALSE(key->isSvg);
  EXPECT_EQ(key->nativeSize, (Vec2{48, 96}));
  // An unreadable image and a path that leaves the content folder both give a placeholder instead
  // of null, so callers can use the result without a null check.
  EXPECT_TRUE(lib_.sprite("Sprites/Corrupt")->missing);
  EXPECT_TRUE(lib_.sprite("../outside")->missing);
}

TEST_F(ContentLibraryTest, FailedLoadLogsItAndTheErrorPanelKeepsThePathFromThePlayer) {
  std::string error;
  // A failed load returns null and fills `error`, and nothing has to be cleaned up in the scene by
  // the caller.
  EXPECT_EQ(lib_.instantiate("Rooms/Absent", scene_.root(), &error), nullptr);
  EXPECT_EQ(error, "content/Rooms/Absent.json: no such file");
  ASSERT_FALSE(DebugLog::global().lines().empty());
  EXPECT_NE(DebugLog::global().lines().back().find(error), std::string::npos);

  SceneObject* panel = lib_.makeErrorPanel(scene_.root(), error);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "ContentError");
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(panel->size(), (Vec2{720, 1280}));
  ASSERT_NE(panel->image(), nullptr);
  ASSERT_EQ(panel->childCount(), 1u);
  ASSERT_NE(panel->child(0)->text(), nullptr);
  // The player sees only the fixed text. The error passed in goes to the log, so a file path never
  // shows on screen.
  EXPECT_EQ(panel->child(0)->text()->text(), ContentLibrary::kErrorPanelText);
  EXPECT_EQ(panel->child(0)->text()->text().find(".json"), std::string::npos);
  EXPECT_NE(DebugLog::global().lines().back().find(error), std::string::npos);
  // Under the scene root it is scaled to fill the camera's view.
  Vec2 corners[4];
  panel->worldCorners(corners);
  // Corners 0 and 2 are opposite, so their difference in y is the panel's height in world units,
  // which must equal the camera's.
  EXPECT_NEAR(corners[2].y - corners[0].y, scene_.camera().worldHeight, 1e-4);
}

}  // namespace
