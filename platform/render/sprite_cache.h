// Sprite textures for one SDL_Renderer.
//
// PNG sprites load once. SVG sprites are rasterised at the pixel size they are drawn,
// rounded up to a bucket (a multiple of 32 px), so they stay crisp at any window size
// without being rasterised again every frame; a cached raster up to twice the size
// needed is reused. The cache is bounded by bytes and evicts the least recently used
// textures, never one drawn in the current frame. Beyond the budget it keeps only the rooms
// next to the player's: a room's own pictures (those in its folder, "Levels/Level12/...")
// go once a frame draws other rooms' and that room was not the last one prepared ahead
// (prepare()), so the room drawn, the next one got ready and the shell's (every picture
// outside a room's folder) stay, and a room played again is rasterised again.
// The budget comes from the device (deviceBudget()).
// A missing sprite, or a file that fails to load, draws a magenta and black checker
// and is logged once. An SVG that loads but draws nothing, or uses features the rasteriser
// ignores, is drawn as it comes out and logged once.
//
// A picture the size of the whole frame (a room's wall) is a soft background: it is
// rasterised at half the drawn size and scaled up, which looks the same at a glance and
// saves the rasteriser a third to a half of its time on a wall of many shapes.
//
// Rasters made elsewhere (the start-up worker's) can be handed in with adopt().
// A full-screen gradient background is drawn as coloured triangles (backdrop()) in place
// of a raster of the whole screen, or filled into a raster by our own code (backdropRaster())
// for a renderer whose triangles are slow.
//
// Rules for callers: call beginFrame() before drawing and trim() after, and destroy
// the cache before its renderer.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/content/sprite.h"
#include "platform/render/svg_backdrop.h"
#include "platform/scene/widgets.h"

namespace kh {

// A picture and the width it is rasterised at (SpriteCache::rasterWidth()).
struct SpriteRaster {
  SpriteRef sprite = nullptr;
  int width = 0;
  bool operator==(const SpriteRaster&) const = default;
};

class SpriteCache {
 public:
  static constexpr int kBucket = 32;
  static constexpr int kMaxRaster = 4096;
  static constexpr int kRasterWorkers = 3;  // prepareMany()'s threads beside the caller's
  static constexpr size_t kDefaultBudget = size_t(192) << 20;

  explicit SpriteCache(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudget);
  // A budget for this device: a share of its memory (SDL_GetSystemRAM()), within bounds;
  // less in a browser, whose GPU process holds the textures beside everything else.
  static size_t deviceBudget();
  static size_t budgetFor(int systemRamMiB, bool browser);
  // The room whose folder holds the sprite ("Levels/Level12/Wall": 12); 0 for the shell's.
  static int roomOf(const Sprite& sprite);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  struct Texture {
    SDL_Texture* texture = nullptr;
    bool placeholder = false;
    int width = 0, height = 0;  // texture pixels
  };
  // The texture to draw the sprite with, drawn at about pixelW x pixelH screen pixels.
  // Never null (the placeholder stands in for anything that cannot be loaded).
  Texture get(SpriteRef sprite, float pixelW, float pixelH);

  // Takes over a raster of the sprite made for rasterWidth() (surface freed here), as
  // get() would have made it; false when it could not be uploaded or is already cached.
  bool adopt(SpriteRef sprite, int width, SDL_Surface* surface);
  // The raster width get() uses for an SVG drawn at about pixelW x pixelH; 0 for a PNG.
  static int rasterWidth(const Sprite& sprite, float pixelW, float pixelH);
  // A part of the sprite drawn at `drawn` pixels: the size the whole sprite is then drawn
  // at, which its raster is made for.
  static Vec2 wholeSpritePixels(const Sprite& sprite, const ImagePart& part, Vec2 drawn);
  static constexpr float kSoftBackgroundScale = 0.5f;
  static constexpr float kFramePictureWidth = 720, kFramePictureHeight = 1280;  // a wall's own size
  static bool isSoftBackground(const Sprite& sprite);

  // The sprite as triangles when it is a backdrop (svg_backdrop.h), else null; its file is
  // read the first time. adoptBackdrop() hands in the answer read elsewhere.
  const Backdrop* backdrop(SpriteRef sprite);
  void adoptBackdrop(SpriteRef sprite, std::optional<Backdrop> backdrop);
  // A backdrop filled into a raster of the size get() would make (rasteriseBackdrop()),
  // for a renderer whose triangles are slow; a null texture when it cannot be made.
  Texture backdropRaster(SpriteRef sprite, const Backdrop& backdrop, float pixelW, float pixelH);

  // Whether backdrops are drawn from a raster (backdropRaster()) rather than as triangles.
  void setFillBackdrops(bool fill) { fillBackdrops_ = fill; }
  bool fillsBackdrops() const { return fillBackdrops_; }

  // Getting a picture ready ahead of the frame that draws it (SpriteRaster: shown_sprites.h),
  // as that frame would: its raster, or its backdrop read (and filled when backdrops are).
  // screenArea: the game frame's pixels, which a picture must cover a quarter of to be drawn
  // as a backdrop. False when it was ready already (nothing done).
  bool prepare(const SpriteRaster& raster, float screenArea);
  bool isReady(const SpriteRaster& raster);

  // A picture made ready away from the cache, on any thread (make()), as prepare() would
  // make it; adoptMade() takes it over on the cache's thread (its surface freed there).
  struct Made {
    SpriteRaster raster;
    SDL_Surface* pixels = nullptr;       // the raster; null for a backdrop drawn as triangles
    bool backdropTried = false;          // the file was read for a backdrop: `backdrop` is the answer
    std::optional<Backdrop> backdrop;
    std::string error;                   // why the raster could not be made, when it could not
    bool inspected = false;              // looked at for faults of its drawing: `faults`
    std::vector<std::string> faults;
  };
  // `inspect`: also look for what its first raster's check would log (drawsNothing(), ...).
  static Made make(const SpriteRaster& raster, float screenArea, bool fillBackdrops, bool inspect);
  // True when it added a texture or the backdrop.
  bool adoptMade(Made made);
  // Makes ready, on a few worker threads at once, every picture of `rasters` that is not
  // (a room's first frame: many pictures, each a few milliseconds of the rasteriser);
  // how many it made. Fewer than two missing go to the frame that draws them, as before.
  size_t prepareMany(const std::vector<SpriteRaster>& rasters, float screenArea);
  // Whether a picture rasterised at raster.width may be drawn as a backdrop (as the renderer decides).
  static bool mayBeBackdrop(const SpriteRaster& raster, float screenArea);

  void beginFrame() {
    ++frame_;
    roomsDrawn_.clear();
  }
  // True when it let a room's pictures go.
  bool trim();

  size_t bytes() const { return bytes_; }
  // Textures of that room's own pictures now cached.
  size_t roomTextureCount(int room) const;
  size_t budget() const { return budget_; }
  size_t textureCount() const { return entries_.size(); }
  size_t rasterCount() const { return rasters_; }  // SVG rasterisations so far
  size_t backdropRasterCount() const { return backdropRasters_; }  // backdrops filled into rasters
  // Raster width for an SVG needing `pixels` of width: a multiple of kBucket, at most kMaxRaster.
  static int svgBucket(float pixels);
  // True when every pixel of `surface` is fully transparent.
  static bool drawsNothing(SDL_Surface* surface);

 private:
  struct Entry {
    SpriteRef sprite;
    int bucket;  // raster width for SVG, 0 for a file loaded at its own size
    SDL_Texture* texture;
    int width, height;
    size_t bytes;
    uint64_t lastFrame;
    int room;  // roomOf(sprite)
  };
  using List = std::list<Entry>;

  Texture use(List::iterator it);
  Texture rasterAt(SpriteRef sprite, int bucket);
  Texture backdropRasterAt(SpriteRef sprite, const Backdrop& backdrop, int bucket);
  List::iterator find(SpriteRef sprite, int bucket);  // entries_.end() when none fits
  Texture placeholder(SpriteRef sprite, const char* why);
  List::iterator add(SpriteRef sprite, int bucket, SDL_Texture* texture, int width, int height);
  // The first raster of an SVG is checked for drawing nothing or using ignored features.
  void checkDrawing(SpriteRef sprite, SDL_Surface* surface);
  static std::vector<std::string> drawingFaults(const Sprite& sprite, SDL_Surface* surface);
  SDL_Texture* upload(SDL_Surface* s);
  void evict(List::iterator it);

  SDL_Renderer* renderer_;
  size_t budget_;
  size_t bytes_ = 0;
  size_t rasters_ = 0;
  size_t backdropRasters_ = 0;
  bool fillBackdrops_ = false;
  uint64_t frame_ = 0;
  List entries_;  // most recently used first
  std::vector<int> roomsDrawn_;  // rooms whose pictures this frame used
  int preparedRoom_ = 0;         // the room last prepared ahead
  uint64_t trimmedFrame_ = ~uint64_t(0);  // the frame whose rooms trim() last let go
  std::unordered_multimap<SpriteRef, List::iterator> bySprite_;
  std::unordered_set<SpriteRef> failed_;
  std::unordered_set<SpriteRef> checked_;  // SVGs already looked at for faults of their drawing
  std::unordered_map<SpriteRef, std::optional<Backdrop>> backdrops_;
  SDL_Texture* checker_ = nullptr;
};

}  // namespace kh
