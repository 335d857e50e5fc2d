/*
 * Builds up and tears down one run. launch makes the store and the scene, publishes them with the
 * ads and the content through GameServices, and only then instantiates the shell scene, so its
 * behaviours find the services in place as they wake. shutdown takes the scene down first and the
 * store last; relaunch is the two in a row. The audio object belongs to the host, not to the run.
 */
#include "shell/game_host.h"

#include "platform/audio/open_audio.h"
#include "platform/content/content_library.h"
#include "platform/core/random.h"
#include "shell/game_services.h"
#include "shell/level_screen.h"
#include "shell/ui_manager.h"

namespace kh {

GameHost::GameHost(Options options) : options_(std::move(options)) {
  audio_ = makeAudio(!options_.headless, content().root() / "Audio");
  AudioService::install(audio_.get());
  launch();
}

GameHost::~GameHost() {
  shutdown();
  // Another host may have installed its own sound since; only this one's pointer, about to dangle,
  // is withdrawn.
  if (AudioService::current() == audio_.get()) AudioService::install(nullptr);
}

ContentLibrary& GameHost::content() { return options_.content ? *options_.content : ContentLibrary::global(); }

void GameHost::launch() {
  quit_ = false;
  error_.clear();
  std::filesystem::path dir = options_.dataDir.empty() ? ProgressStore::defaultDataDir() : options_.dataDir;
  store_ = std::make_unique<ProgressStore>(ProgressStore::fileIn(dir),
                                           ProgressStore::Ranges{{"DONE_LEVEL", {0, kLevelCount}}});
  store_->removeStrayTemporaries();
  Random::global().seed(options_.seed);
  ads_.setRewardMode(options_.ads);
  scene_ = std::make_unique<Scene>();
  ads_.attach(scene_.get(), options_.headless);

  auto& services = GameServices::current();
  services.store = store_.get();
  services.ads = &ads_;
  services.content = &content();
  services.quit = [this] { quit_ = true; };
  services.startMuted = options_.muted;

  std::string error;
  if (!content().instantiate(kShellScene, scene_->root(), &error)) {
    error_ = error.empty() ? std::string("cannot load ") + kShellScene : error;
    content().makeErrorPanel(scene_->root(), error_);
  }
}

void GameHost::shutdown() {
  // The scene's removal hooks run while the services are still in place.
  scene_.reset();
  ads_.reset();
  auto& services = GameServices::current();
  // Compared while store_ still holds its pointer, so services that another host has installed
  // since stay as they are.
  if (services.store == store_.get()) services = GameServices();
  store_.reset();
  UIManager::selectLevel = 0;  // not stored: every run starts with 0
}

void GameHost::frame(double dt) {
  audio_->startOutput();  // at the first frame, after start-up (the window's loop does it after its first draw)
  ads_.update(dt);
  scene_->frame(dt);
}

// Calls DoorOpen directly, not through the door's button, so a locked door does not stop it and no
// door sound plays.
void GameHost::startLevel(int n) {
  UIManager::Is_MainScreen(false);
  UIManager* ui = UIManager::instance();
  if (!ui || !ui->levelScreen) return;
  if (auto* screen = ui->levelScreen->behaviour<LevelScreen>()) screen->DoorOpen(n);
}

void GameHost::relaunch() {
  shutdown();
  launch();
}

}  // namespace kh
