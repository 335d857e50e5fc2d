// What the shell reaches outside the scene: the progress store, the advertising
// service and the request to quit. The host (the game, or a test) installs them
// before the shell scene is loaded; level scripts never use them.
#pragma once
#include <functional>

namespace kh {
class ProgressStore;
class AdService;
class ContentLibrary;

struct GameServices {
  ProgressStore* store = nullptr;
  AdService* ads = nullptr;
  ContentLibrary* content = nullptr;
  std::function<void()> quit;
  bool startMuted = false;  // --mute: this run starts without sound (not stored)

  static GameServices& current();
};

}  // namespace kh
