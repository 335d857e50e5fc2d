// GameHost: one run of the game. It opens the stored progress, installs the shell's
// services, loads the shell scene and drives frames (the ad service first, then the
// scene). The desktop window, the walkthrough runner and the tests all play through it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/audio/audio_service.h"
#include "platform/scene/scene.h"
#include "platform/store/progress_store.h"

namespace kh {

class ContentLibrary;

class GameHost {
 public:
  static constexpr const char* kShellScene = "Scenes/Shell";
  static constexpr int kLevelCount = 100;  // the rooms; the stored count of rooms done stays within 0 and this

  struct Options {
    std::filesystem::path dataDir;  // empty: the user's data directory
    bool headless = true;
    uint64_t seed = 1;
    AdService::RewardMode ads = AdService::RewardMode::Finished;
    ContentLibrary* content = nullptr;  // null: the game's own content
    bool muted = false;                 // --mute: start without sound (not stored)
  };

  explicit GameHost(Options options);
  ~GameHost();

  // Empty when the shell scene loaded; otherwise why it did not.
  const std::string& launchError() const { return error_; }
  void frame(double dt = Scene::kFixedStep);
  // Starts level n as if its door had been pressed.
  void startLevel(int n);
  // Ends this run as a player would and starts again with the same data directory.
  void relaunch();
  bool quitRequested() const { return quit_; }
  // How rewarded videos end, from now on and after a relaunch.
  void setRewardMode(AdService::RewardMode m) {
    options_.ads = m;
    ads_.setRewardMode(m);
  }

  Scene& scene() { return *scene_; }
  ProgressStore& store() { return *store_; }
  AdService& ads() { return ads_; }
  // The sound of this run: the audio device, or silence when headless; kept across relaunches.
  AudioService& audio() { return *audio_; }
  ContentLibrary& content();
  const Options& options() const { return options_; }

 private:
  void launch();
  void shutdown();

  Options options_;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<ProgressStore> store_;
  AdService ads_;
  std::unique_ptr<Scene> scene_;
  std::string error_;
  bool quit_ = false;
};

}  // namespace kh
