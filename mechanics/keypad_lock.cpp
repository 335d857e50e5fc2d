/*
 * Runs one keypad from key press to door. A digit goes through number(), which edits the display
 * text and, on the answer, calls solve() to hide the popup, disable the lock's button and start
 * the door routine. A table keyed by level supplies the answer and chooses which objects reveal()
 * shows or hides. The text on the display widget is the entry itself, while wrongShown_ and
 * displayColor_ only track its red colouring.
 */
#include "mechanics/keypad_lock.h"

#include <algorithm>
#include <array>

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/widgets.h"

namespace kh {

namespace {

using R = KeypadLock::Reveal;
using C = KeypadLock::Close;

// Every keypad room: level, answer, reveal form, close form, door delay.
const std::array<KeypadLock::Config, 30> kRows{{
    {4, "268", R::Scratch, C::Clear, 0.1, false},
    {10, "30", R::Cover, C::ClosePopUp, 0.1},
    {11, "9", R::Cover, C::ClosePopUp, 0.5},
    {20, "9068", R::Cover, C::ClosePopUp, 0.1},
    {21, "9068", R::Cover, C::ClosePopUp, 0.1},
    {24, "9068", R::Cover, C::ClosePopUp, 0.1},
    {26, "9068", R::Cover, C::ClosePopUp, 0.1},
    {30, "9068", R::Cover, C::ClosePopUp, 0.1},
    {52, "365", R::None, C::None, 0.1},
    {54, "365", R::None, C::None, 0.1},
    {55, "24810", R::Cover, C::None, 0.1},
    {59, "1013", R::None, C::None, 0.1},
    {60, "23665", R::Torch, C::None, 0.1},
    {64, "23665", R::Torch, C::None, 0.1},
    {70, "23665", R::Torch, C::None, 0.1},
    {71, "23665", R::Torch, C::None, 0.1},
    {72, "23665", R::Torch, C::None, 0.1},
    {74, "23665", R::Torch, C::None, 0.1},
    {76, "53885", R::Holder, C::None, 0.1},
    {77, "19", R::Holder, C::None, 0.1},
    {83, "19", R::Holder, C::None, 0.1},
    {85, "19", R::Holder, C::None, 0.1},
    {86, "19", R::Holder, C::None, 0.1},
    {87, "5252", R::Cover, C::None, 0.1},
    {90, "5252", R::Cover, C::None, 0.1},
    {93, "5252", R::Cover, C::None, 0.1},
    {94, "523039999", R::LockOnly, C::None, 0.1},
    {95, "987504", R::HideItems, C::None, 0.1},
    {96, "5252", R::Cover, C::None, 0.1},
    {99, "5252", R::Cover, C::None, 0.1},
}};

// The pointer leads into the constant table, so it stays valid for the whole run; a level without
// a row gives null.
const KeypadLock::Config* findRow(int level) {
  auto it = std::find_if(kRows.begin(), kRows.end(), [level](const KeypadLock::Config& c) { return c.level == level; });
  return it == kRows.end() ? nullptr : &*it;
}

}  // namespace

// An absent level, such as 5, gets the default row. Its empty answer makes the display limit 0, so
// number() sees a full display at every press and returns before comparing anything.
const KeypadLock::Config& KeypadLock::row(int level) {
  if (const Config* c = findRow(level)) return *c;
  static const Config kNone{};
  errorLog("keypad: level " + std::to_string(level) + " has no keypad row; its lock never opens");
  return kNone;
}

bool KeypadLock::isKeypadLevel(int level) { return findRow(level) != nullptr; }

// The config is copied, but the owner is kept by reference and parts hold pointers to the room's
// fields, so both must outlive the lock.
KeypadLock::KeypadLock(SceneBehaviour& owner, const Config& config, Parts parts, Hooks hooks)
    : owner_(owner), config_(config), parts_(parts), hooks_(std::move(hooks)) {}

size_t KeypadLock::characterCount(std::string_view text) {
  // Every byte but the continuation bytes (10xxxxxx) starts a character.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // For example, "é" is the bytes C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not,
    // giving one character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void KeypadLock::setShown(ObjRef* field, bool shown) {
  if (SceneObject* o = get(field)) o->setActive(shown);
}

void KeypadLock::disableButton(ObjRef* field) {
  SceneObject* o = get(field);
  if (o && o->button()) o->button()->setEnabled(false);
}

void KeypadLock::openLockScreen() { setShown(parts_.lockScreen, true); }

// Expects a single digit 0 to 9, since a larger number would append several characters at one
// press.
void KeypadLock::number(int num) {
  Text* display = parts_.display ? parts_.display->get() : nullptr;
  if (!display) return;
  playSound(sound::kKeypadKey);
  // Tested before appending. With answer "268", the third press still fits and is judged, while a
  // fourth finds three characters, empties the display and loses its own digit.
  if (characterCount(display->text()) >= displayLimit()) {
    display->setText("");  // the press on a full display only empties it
    clearWrong(*display);
    return;
  }
  std::string entry = display->text() + std::to_string(num);
  display->setText(entry);
  // Equality implies equal length, so a partial entry such as "26" matches nothing and, being
  // short of the limit, isn't marked wrong either.
  if (entry == config_.answer) solve();
  else if (characterCount(entry) >= displayLimit()) markWrong(*display);
}

void KeypadLock::markWrong(Text& display) {
  // Saves the colour only when red isn't already showing; otherwise red itself would be stored and
  // clearWrong() could not bring back the original.
  if (!wrongShown_) displayColor_ = display.color();
  wrongShown_ = true;
  display.setColor(kWrongColor);
  playSound(sound::kWrong);
}

void KeypadLock::clearWrong(Text& display) {
  if (wrongShown_) display.setColor(displayColor_);
  wrongShown_ = false;
}

// Leaves the display text alone, so the answer stays in it after the popup is hidden.
void KeypadLock::solve() {
  if (hooks_.onAnswer) hooks_.onAnswer();
  setShown(parts_.lockScreen, false);
  playSound(sound::kUnlock);
  SceneObject* lock = get(parts_.lock);
  if (lock && lock->button()) lock->button()->setInteractable(false);
  // The shared lock's light turns green: the code worked, whatever the room does next.
  if (Image* img = lock ? lock->image() : nullptr; img && img->sprite() && img->sprite()->resourcePath == kLockSprite)
    img->setSprite(ContentLibrary::global().sprite(kOpenLockSprite));
  // The hook is a factory: calling it makes a fresh routine, which the owner then runs. Level 4
  // has answerOpensDoor false, so there only onAnswer acts.
  if (config_.answerOpensDoor && hooks_.openDoor) owner_.startRoutine(hooks_.openDoor());
}

void KeypadLock::reveal() {
  // Each form touches only its own parts, and a part the room left out is skipped by the helpers,
  // so a room need not fill them all.
  switch (config_.reveal) {
    case Reveal::None: return;
    case Reveal::Cover:
      setShown(parts_.cover, false);
      setShown(parts_.lock, true);
      return;
    case Reveal::Torch:
      disableButton(parts_.lamp);
      setShown(parts_.lock, true);
      setShown(parts_.rays, true);
      return;
    case Reveal::Holder:
      disableButton(parts_.lamp);
      setShown(parts_.lock, true);
      setShown(parts_.rays, true);
      setShown(parts_.wire, true);
      return;
    case Reveal::LockOnly: setShown(parts_.lock, true); return;
    case Reveal::HideItems:
      setShown(parts_.lock, true);
      setShown(parts_.cover, false);
      return;
    case Reveal::Scratch: {
      setShown(parts_.lock, true);
      SceneObject* lock = get(parts_.lock);
      if (lock && lock->button()) lock->button()->setInteractable(true);
      return;
    }
  }
}

// Acts on the object passed in, not on parts_.lockScreen, and leaves both the entry and its red
// colour as they were.
void KeypadLock::closePopUp(SceneObject* popup) {
  if (popup) popup->setActive(false);
}

void KeypadLock::close() {
  setShown(parts_.lockScreen, false);
  // Text and colour are reset together, so that a red entry closed here does not tint the digits
  // typed next time.
  if (Text* display = parts_.display ? parts_.display->get() : nullptr) {
    display->setText("");
    clearWrong(*display);
  }
}

}  // namespace kh
