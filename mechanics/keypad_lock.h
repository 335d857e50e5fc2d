// The keypad lock: a lock on the closed door that opens a popup of ten digit keys and a
// display. Each press appends its digit; the press that fills the display to the length
// of the answer is the only one that checks it, and a press on a full display only
// empties it. The right answer hides the popup, makes the lock's button not interactable
// (drawn disabled) and starts the room's OpenDoor routine.
//
// Every keypad room holds one KeypadLock, configured by its row (answer, reveal form,
// close form, door delay), and forwards its own handlers to it: OpenLockScreen,
// OnClick_Number, TorchOn or HideItems, OnClick_ClosePopUp or OnClick_Close.
//
// Rules a caller must know:
// - Parts points at the room's own reference fields; they are read at each call, so the
//   template may set them after the lock is made, and a room may point a part at a field
//   of its own after the lock is made (parts()). A field left out (null) or reading as
//   none is skipped.
// - The reveal has no guard: calling it again repeats its steps and changes nothing visible.
// - The display text is the only state; it is reset only by a press on a full display and
//   by close() (level 4's close). closePopUp() keeps it.
// - A wrong full entry turns the digits red and buzzes; they stay red until the press that
//   empties them, so a retry's first press plainly clears rather than seems lost.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/widget_ref.h"

namespace kh {

class KeypadLock {
 public:
  enum class Reveal {
    None,       // the lock is visible from the start
    Cover,      // hide the cover, show the lock
    Torch,      // switch off the torch's button component, show the lock, show the rays
    Holder,     // switch off the holder's button component, show the lock, rays and wire
    LockOnly,   // show the lock
    HideItems,  // show the lock, hide the cover
    Scratch,    // the dirt is rubbed away: show the lock and make its button interactable
  };
  enum class Close {
    None,        // the room offers no close operation
    ClosePopUp,  // hide the object the control passes; the display keeps its text
    Clear,       // hide the popup and empty the display
  };

  struct Config {
    int level = 0;
    std::string answer;  // decimal digits; its length is the display limit
    Reveal reveal = Reveal::None;
    Close close = Close::None;
    double doorDelay = 0.1;        // the wait of the room's OpenDoor before the doors swap
    bool answerOpensDoor = true;   // level 4: the answer frees the handle instead
  };

  // The row of a keypad level (4, 10, 11, ... 99). Any other level gets an empty row,
  // whose lock never opens, and a log line.
  static const Config& row(int level);
  static bool isKeypadLevel(int level);

  // The room's fields the lock drives.
  struct Parts {
    ObjRef* lock = nullptr;        // `Lock`: its button is bound to OpenLockScreen
    ObjRef* lockScreen = nullptr;  // the popup
    TextRef* display = nullptr;    // `displyText`
    ObjRef* cover = nullptr;       // `hide` (cover form) or `Hide` (HideItems)
    ObjRef* lamp = nullptr;        // `torch` (torch form) or `holder` (holder form)
    ObjRef* rays = nullptr;        // torch and holder forms
    ObjRef* wire = nullptr;        // holder form
  };
  struct Hooks {
    std::function<Routine()> openDoor = {};  // makes the room's OpenDoor routine
    std::function<void()> onAnswer = {};     // runs first when the answer is entered (level 4's handle)
  };

  KeypadLock(SceneBehaviour& owner, const Config& config, Parts parts, Hooks hooks);

  const Config& config() const { return config_; }
  // A room built on a shared keypad room adds the parts of its own form here.
  Parts& parts() { return parts_; }
  size_t displayLimit() const { return config_.answer.size(); }
  // The colour of a wrong entry's digits.
  static constexpr Color kWrongColor{1, 0.36f, 0.32f, 1};
  // The shared lock's picture, and the one it shows once the code is right.
  static constexpr const char* kLockSprite = "Levels/Keypad/Lock";
  static constexpr const char* kOpenLockSprite = "Levels/Keypad/LockOpen";

  // OpenLockScreen: shows the popup; the display keeps whatever it held.
  void openLockScreen();
  // OnClick_Number: the entry rule.
  void number(int num);
  // TorchOn / HideItems / the end of level 4's rubbing: the row's reveal form.
  void reveal();
  // OnClick_ClosePopUp(g): hides g (the popup, as the template passes it).
  void closePopUp(SceneObject* popup);
  // OnClick_Close (level 4): hides the popup, then empties the display.
  void close();

  // Length of a text in characters (UTF-8 code points), as the entry rule counts.
  static size_t characterCount(std::string_view text);

 private:
  void solve();
  void markWrong(Text& display);
  void clearWrong(Text& display);
  static SceneObject* get(ObjRef* field) { return field ? field->get() : nullptr; }
  static void setShown(ObjRef* field, bool shown);
  static void disableButton(ObjRef* field);

  SceneBehaviour& owner_;
  Config config_;
  Parts parts_;
  Hooks hooks_;
  bool wrongShown_ = false;
  Color displayColor_{};  // the display's own colour while it shows red
};

}  // namespace kh
