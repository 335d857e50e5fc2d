/*
 * Watches the store's trouble count each frame and puts up a panel when it changes. The words come
 * from the kind of trouble; hideLater and a tap both close the panel through OnClick_Dismiss.
 */
#include "shell/save_notice.h"

#include "platform/content/behaviour_registry.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/widgets.h"
#include "shell/game_services.h"

std::string SaveNotice::wordsFor(kh::ProgressStore::Trouble trouble) {
  using Trouble = kh::ProgressStore::Trouble;
  switch (trouble) {
    case Trouble::None: return "";
    case Trouble::Unreadable:
      return "Progress can't be saved: your saved progress can't be read, so it is left as it is. "
             "You can play on; the game tries again after each room.";
    case Trouble::NoSpace:
      return "Progress can't be saved: the device is full. Free some space; "
             "the game tries again after each room.";
    case Trouble::CannotSave:
      return "Progress can't be saved: the game can't write its saved progress. "
             "You can play on; the game tries again after each room.";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

void SaveNotice::onFrame() {
  // A look at two numbers a frame; frames only run while something happens.
  const kh::ProgressStore* store = kh::GameServices::current().store;
  // The count is compared, not the kind, so the same trouble starting a second time is told again.
  if (!store || store->troubleCount() == told_) return;
  told_ = store->troubleCount();
  const std::string words = wordsFor(store->trouble());
  if (words.empty()) return;  // the trouble is already over
  if (text) text->setText(words);
  if (panel) panel->setActive(true);
  // An earlier notice's timer would close this one early: with one shown at 0 s and another at 5
  // s, the panel must stay until 13 s, not 8 s.
  stopAllRoutines();
  startRoutine(hideLater());
}

kh::Routine SaveNotice::hideLater() {
  co_await kh::wait(kShownSeconds);
  OnClick_Dismiss();
}

void SaveNotice::OnClick_Dismiss() {
  if (panel) panel->setActive(false);
}

KH_REGISTER_BEHAVIOUR(SaveNotice) {
  c.field("panel", &SaveNotice::panel);
  c.field("text", &SaveNotice::text);
  c.handler("OnClick_Dismiss", &SaveNotice::OnClick_Dismiss);
}
