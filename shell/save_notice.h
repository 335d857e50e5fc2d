// SaveNotice: tells the player, once each time it starts, that progress cannot be saved,
// in plain words; the store's log line says where and why. The notice goes away by itself
// after a while, or at a tap.
#pragma once
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/widget_ref.h"
#include "platform/store/progress_store.h"

class SaveNotice : public kh::SceneBehaviour {
 public:
  static constexpr double kShownSeconds = 8;

  kh::ObjRef panel;  // shown while the notice is up
  kh::TextRef text;

  static std::string wordsFor(kh::ProgressStore::Trouble trouble);

  void OnClick_Dismiss();
  void onFrame() override;

 private:
  kh::Routine hideLater();
  int told_ = 0;  // the store's trouble count already told
};
