// Start-up work that need not wait for SDL. While the main thread makes the window, the
// display driver and the renderer (most of a launch), a worker loads the image and font
// libraries, compiles the shell scene (and, with --level, that room) into the game's
// content library and rasterises the window's icon and the sprites the first screen shows
// (or reads them as triangles, for a gradient backdrop). The main thread takes the results
// over once the worker has been joined.
//
// Rules for callers:
// - From the constructor to finish() the worker owns ContentLibrary::global(): the main
//   thread must not use it (root() excepted: it is fixed when the library is made, which
//   the constructor does before the worker starts).
// - Built with KEYHOLE_NO_THREADS (the web build) the same work runs inline in the
//   constructor, and finish() has nothing to wait for.
#pragma once
#include <SDL.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/render/shown_sprites.h"
#include "platform/render/sprite_cache.h"

namespace kh {

class ContentLibrary;

// What the first frame shows, each picture at the raster width it is drawn at: the title
// screen, or with a level (> 0) that room under the level host and the in-level buttons.
std::vector<SpriteRaster> firstScreenSprites(ContentLibrary& lib, int level, float pixelsPerUnit);

class StartupWork {
 public:
  struct Plan {
    int level = 0;  // with --level N: that room's sprites, in place of the title screen's
    int drawableWidth = 0, drawableHeight = 0;  // the pixel size the window is expected to have
    std::string iconFile;                       // an SVG for the window's icon; empty for none
  };

  explicit StartupWork(Plan plan);
  ~StartupWork();
  StartupWork(const StartupWork&) = delete;
  StartupWork& operator=(const StartupWork&) = delete;

  // Joins the worker; safe to call again.
  void finish();
  // After finish(): the icon's pixels (the caller frees them), null when there are none.
  SDL_Surface* takeIcon();
  // After finish(): hands every raster to the cache; how many it took.
  size_t handTo(SpriteCache& cache);
  // After finish(): what the worker rasterised, in order (for tests and the debug log).
  std::vector<SpriteRaster> planned() const;
  double workerMilliseconds() const { return workerMs_; }

 private:
  void run();

  Plan plan_;
#ifndef KEYHOLE_NO_THREADS
  std::thread worker_;
#endif
  SDL_Surface* icon_ = nullptr;
  std::vector<SpriteCache::Made> ready_;
  double workerMs_ = 0;
};

}  // namespace kh
