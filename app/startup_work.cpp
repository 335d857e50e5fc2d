#include "app/startup_work.h"

#include <SDL_image.h>

#include <chrono>

#include "platform/content/content_library.h"
#include "platform/core/worker_threads.h"
#include "platform/render/image_font_libraries.h"
#include "platform/scene/camera.h"
#include "shell/game_host.h"
#include "shell/level_manager.h"

namespace kh {

namespace {

// The shell's screens, as its scene names them.
constexpr const char* kTitleScreen = "MainScreen";
constexpr const char* kLevelHost = "LevelManager";
constexpr const char* kLevelButtons = "BtnScreen";

void addNode(const Template& t, const char* name, std::vector<int>& to) {
  if (int i = findTemplateNode(t, name); i >= 0) to.push_back(i);
}

}  // namespace

std::vector<SpriteRaster> firstScreenSprites(ContentLibrary& lib, int level, float pixelsPerUnit) {
  std::vector<SpriteRaster> out;
  LoadResult shell = lib.load(GameHost::kShellScene);
  if (!shell) return out;  // the main thread reports it when it loads the shell itself
  ShownSpritesQuery q;
  q.pixelsPerUnit = pixelsPerUnit;
  if (level <= 0) {
    collectShownSprites(*shell.tmpl, q, out);
    return out;
  }
  LoadResult room = lib.load(LevelManager::templatePath(level));
  addNode(*shell.tmpl, kTitleScreen, q.hidden);
  addNode(*shell.tmpl, kLevelHost, q.shown);
  addNode(*shell.tmpl, kLevelButtons, q.shown);
  if (room) {
    int host = findTemplateNode(*shell.tmpl, kLevelHost);
    ShownSpritesQuery r;
    r.pixelsPerUnit = pixelsPerUnit;
    r.placement = host >= 0 ? templateNodeMatrix(*shell.tmpl, host) : Affine{};
    collectShownSprites(*room.tmpl, r, out);
  }
  collectShownSprites(*shell.tmpl, q, out);
  return out;
}

StartupWork::StartupWork(Plan plan) : plan_(std::move(plan)) {
  ContentLibrary::global();  // made here, so the main thread may read its root meanwhile
#ifdef KEYHOLE_NO_THREADS
  run();
#else
  worker_ = std::thread([this] {
    run();
    endSdlOnThisThread();
  });
#endif
}

StartupWork::~StartupWork() {
  finish();
  if (icon_) SDL_FreeSurface(icon_);
  for (auto& r : ready_) SDL_FreeSurface(r.pixels);
}

void StartupWork::finish() {
#ifndef KEYHOLE_NO_THREADS
  if (worker_.joinable()) worker_.join();
#endif
}

void StartupWork::run() {
  const auto started = std::chrono::steady_clock::now();
  loadImageAndFontLibraries();  // off the main thread; a missing one is reported where it is used
  if (!plan_.iconFile.empty()) {
    if (SDL_RWops* rw = SDL_RWFromFile(plan_.iconFile.c_str(), "rb")) {
      icon_ = IMG_LoadSizedSVG_RW(rw, 0, 0);  // its own size
      SDL_RWclose(rw);
    }
  }
  if (plan_.drawableWidth > 0 && plan_.drawableHeight > 0) {
    Camera camera;
    camera.fitWindow(float(plan_.drawableWidth), float(plan_.drawableHeight));
    for (const SpriteRaster& r : firstScreenSprites(ContentLibrary::global(), plan_.level, camera.pixelsPerUnit())) {
      // As the frame would make it (a backdrop only if big enough); the frame fills backdrops itself.
      SpriteCache::Made made = SpriteCache::make(r, camera.screenWidth * camera.screenHeight, false, false);
      if (made.backdrop || made.pixels) ready_.push_back(std::move(made));
    }
  }
  workerMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

SDL_Surface* StartupWork::takeIcon() {
  finish();
  return std::exchange(icon_, nullptr);
}

size_t StartupWork::handTo(SpriteCache& cache) {
  finish();
  size_t taken = 0;
  for (auto& r : ready_) taken += cache.adoptMade(std::move(r)) ? 1 : 0;
  ready_.clear();  // adoptMade() freed every surface
  return taken;
}

std::vector<SpriteRaster> StartupWork::planned() const {
  std::vector<SpriteRaster> out;
  for (auto& r : ready_) out.push_back(r.raster);
  return out;
}

}  // namespace kh
