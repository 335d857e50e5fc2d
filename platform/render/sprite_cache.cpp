/*
 * Keeps textures in a list ordered by last use, with a multimap from each sprite to its list
 * entries, and serves a draw from a cached raster or by reading, uploading and adding one.
 * Pictures come in on demand through get(), ahead of time through prepare() and prepareMany(), or
 * as finished pixels through adopt() and adoptMade(). Pixels can be made on any thread by the
 * static make(), but uploads and all changes to the list and maps belong to the cache's thread.
 * Each use stamps an entry with the frame number, which trim() reads to tell what may go.
 */
#include "platform/render/sprite_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

#include "platform/content/svg_features.h"
#include "platform/core/debug_log.h"
#include "platform/core/worker_threads.h"
#include "platform/render/sprite_raster.h"

namespace kh {

SpriteCache::SpriteCache(SDL_Renderer* renderer, size_t budgetBytes) : renderer_(renderer), budget_(budgetBytes) {}

SpriteCache::~SpriteCache() {
  for (auto& e : entries_) SDL_DestroyTexture(e.texture);
  if (checker_) SDL_DestroyTexture(checker_);
}

int SpriteCache::svgBucket(float pixels) {
  if (!(pixels > 0)) return kBucket;  // also catches NaN
  // Capping first keeps the cast to int in range even for an infinite width. A width of 100 then
  // gives ceil(3.125) * 32 = 128.
  float capped = std::min(pixels, float(kMaxRaster));
  int b = int(std::ceil(capped / kBucket)) * kBucket;
  return std::clamp(b, kBucket, kMaxRaster);
}

// The surface stays the caller's to free, whether or not a texture comes back.
SDL_Texture* SpriteCache::upload(SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

// The stamp protects the texture from trim() for this frame, and noting the room protects the
// room's other pictures. Splicing moves the list node without copying it, so the iterators held in
// bySprite_ stay valid.
SpriteCache::Texture SpriteCache::use(List::iterator it) {
  it->lastFrame = frame_;
  if (it->room && std::find(roomsDrawn_.begin(), roomsDrawn_.end(), it->room) == roomsDrawn_.end())
    roomsDrawn_.push_back(it->room);
  entries_.splice(entries_.begin(), entries_, it);
  return {it->texture, false, it->width, it->height};
}

namespace {

// Once per sprite for the whole run, however many caches (a lost GPU device makes new ones).
void logOnce(SpriteRef sprite, const std::string& why) {
  // The set is shared by all caches and has no lock, so make() hands its findings back for
  // adoptMade() to log on the cache's thread.
  static std::unordered_set<std::string> logged;
  std::string name = sprite ? (sprite->resourcePath.empty() ? sprite->name : sprite->resourcePath) : "(none)";
  std::string file = sprite ? sprite->file : std::string();
  if (!logged.insert(name + '\n' + file).second) return;
  std::string line = "Sprite \"" + name + "\" " + why + "; drawn as a placeholder";
  if (!file.empty()) line += " (" + file + ")";
  errorLog(line);
}

// Once per sprite and kind of fault for the whole run: a sprite that loads but does not look
// as drawn (a room's cover that vanished) is otherwise easy to miss.
void logLooksWrong(SpriteRef sprite, const std::string& why) {
  static std::unordered_set<std::string> logged;
  const std::string name = sprite->resourcePath.empty() ? sprite->name : sprite->resourcePath;
  if (!logged.insert(name + '\n' + sprite->file + '\n' + why).second) return;
  errorLog("Sprite \"" + name + "\" " + why + " (" + sprite->file + ")");
}

// A file that cannot be opened gives an empty string.
std::string readWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// A missing surface counts as drawing nothing. RGBA32 fixes the byte order on every platform, so
// alpha is the fourth byte of each pixel.
bool SpriteCache::drawsNothing(SDL_Surface* surface) {
  if (!surface) return true;
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;  // cannot tell; say nothing
  bool empty = true;
  for (int y = 0; y < rgba->h && empty; ++y) {
    // Rows are stepped by pitch, since a row may be padded beyond its width times four bytes.
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
    for (int x = 0; x < rgba->w; ++x)
      if (row[4 * x + 3] != 0) {
        empty = false;
        break;
      }
  }
  // Only the converted copy is freed; the caller still owns the surface it passed.
  if (rgba != surface) SDL_FreeSurface(rgba);
  return empty;
}

// Uses no member, so make() can call it from a worker. Without a surface only the ignored features
// are reported.
std::vector<std::string> SpriteCache::drawingFaults(const Sprite& sprite, SDL_Surface* surface) {
  std::vector<std::string> faults;
  std::string features;
  for (const std::string& f : ignoredSvgFeatures(readWhole(sprite.file))) features += (features.empty() ? "" : ", ") + f;
  if (!features.empty()) faults.push_back("uses SVG features that are not drawn (" + features + ")");
  if (surface && drawsNothing(surface)) faults.push_back("draws nothing (every pixel is transparent)");
  return faults;
}

void SpriteCache::checkDrawing(SpriteRef sprite, SDL_Surface* surface) {
  if (!checked_.insert(sprite).second) return;  // once per sprite: the file is read again for it
  for (const std::string& why : drawingFaults(*sprite, surface)) logLooksWrong(sprite, why);
}

// Adding the sprite to failed_ makes later get() calls stop before they read the file again, and
// only the first failure logs its reason. A null sprite is accepted and logged as "(none)".
SpriteCache::Texture SpriteCache::placeholder(SpriteRef sprite, const char* why) {
  if (failed_.insert(sprite).second) logOnce(sprite, why);
  if (!checker_) {
    // 4 x 4 cells of 2 x 2 pixels, drawn without smoothing so the cells stay sharp.
    constexpr int kSize = 8;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = ((x / 2 + y / 2) % 2) ? black : magenta;
      checker_ = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
      if (checker_) {
        SDL_SetTextureBlendMode(checker_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(checker_, SDL_ScaleModeNearest);
      }
    }
  }
  return {checker_, true, 8, 8};
}

// Both sides must reach the frame picture's size: a 720 x 1280 SVG counts, a 2000 x 600 one does
// not.
bool SpriteCache::isSoftBackground(const Sprite& sprite) {
  return sprite.isSvg && sprite.nativeSize.x >= kFramePictureWidth && sprite.nativeSize.y >= kFramePictureHeight;
}

int SpriteCache::rasterWidth(const Sprite& sprite, float pixelW, float pixelH) {
  if (!sprite.isSvg) return 0;
  // Width that covers the drawn rectangle on both axes at the sprite's own aspect.
  float aspect = sprite.nativeSize.y > 0 && sprite.nativeSize.x > 0 ? sprite.nativeSize.x / sprite.nativeSize.y : 1;
  // A 100 x 200 sprite drawn at 100 x 300 has aspect 0.5, so it needs max(100, 150) = 150 pixels
  // of width, which becomes 160.
  float need = std::max(std::fabs(pixelW), std::fabs(pixelH) * aspect);
  // A 720 x 1280 wall drawn at 1080 x 1920 needs 1080, is halved to 540 and ends up 544 wide.
  if (isSoftBackground(sprite)) need *= kSoftBackgroundScale;
  // At aspect 0.25 a need of 2000 would make the raster 8000 high, so the width drops to 4096 *
  // 0.25 = 1024.
  if (need / aspect > kMaxRaster) need = kMaxRaster * aspect;  // a very tall sprite: cap its height too
  return svgBucket(need);
}

Vec2 SpriteCache::wholeSpritePixels(const Sprite& sprite, const ImagePart& part, Vec2 drawn) {
  if (part.whole() || !(sprite.nativeSize.x > 0 && sprite.nativeSize.y > 0)) return drawn;
  // A part 50 wide of a sprite 200 wide, drawn at 100 pixels, means the whole sprite is drawn at
  // 400.
  return {drawn.x * sprite.nativeSize.x / part.w, drawn.y * sprite.nativeSize.y / part.h};
}

// The entry starts at the front with this frame's stamp, so the list stays in order of use and
// trim() cannot drop it at once. Adding does not mark its room as drawn; use() does that.
SpriteCache::List::iterator SpriteCache::add(SpriteRef sprite, int bucket, SDL_Texture* texture, int width, int height) {
  Entry e{sprite, bucket, texture, width, height, size_t(width) * size_t(height) * 4, frame_, sprite ? roomOf(*sprite) : 0};
  bytes_ += e.bytes;
  entries_.push_front(e);
  bySprite_.emplace(sprite, entries_.begin());
  return entries_.begin();
}

// Takes ownership of the surface and frees it on success and refusal alike, so the caller must not
// touch it afterwards.
bool SpriteCache::adopt(SpriteRef sprite, int width, SDL_Surface* surface) {
  if (!surface) return false;
  bool cached = false;
  auto range = bySprite_.equal_range(sprite);
  // Only the exact width counts as cached here, unlike find(), which also takes a larger raster.
  for (auto i = range.first; i != range.second; ++i) cached = cached || i->second->bucket == width;
  SDL_Texture* texture = cached || !sprite || sprite->missing ? nullptr : upload(surface);
  if (texture) add(sprite, width, texture, surface->w, surface->h);
  SDL_FreeSurface(surface);
  return texture != nullptr;
}

// The map also stores the answer "not a backdrop", so such a file is read for this only once. The
// pointer leads into the map and survives later insertions, but adoptBackdrop() for the same
// sprite replaces what it points to.
const Backdrop* SpriteCache::backdrop(SpriteRef sprite) {
  if (!sprite || !sprite->isSvg || sprite->missing) return nullptr;
  auto it = backdrops_.find(sprite);
  if (it == backdrops_.end()) it = backdrops_.emplace(sprite, readBackdrop(sprite->file)).first;
  return it->second ? &*it->second : nullptr;
}

void SpriteCache::adoptBackdrop(SpriteRef sprite, std::optional<Backdrop> backdrop) {
  if (sprite) backdrops_.insert_or_assign(sprite, std::move(backdrop));
}

// For a need of 128, cached widths of 160 and 256 both fit and 160 wins; 96 is too small and 288
// is more than twice the need. A sprite that is not SVG has one size, so its first entry serves
// any request.
SpriteCache::List::iterator SpriteCache::find(SpriteRef sprite, int bucket) {
  // The smallest cached raster that is big enough, if it is not wastefully big.
  List::iterator best = entries_.end();
  auto range = bySprite_.equal_range(sprite);
  for (auto i = range.first; i != range.second; ++i) {
    const Entry& e = *i->second;
    if (!sprite->isSvg) return i->second;
    if (e.bucket >= bucket && e.bucket <= 2 * bucket && (best == entries_.end() || e.bucket < best->bucket))
      best = i->second;
  }
  return best;
}

SpriteCache::Texture SpriteCache::backdropRaster(SpriteRef sprite, const Backdrop& backdrop, float pixelW, float pixelH) {
  return backdropRasterAt(sprite, backdrop, rasterWidth(*sprite, pixelW, pixelH));
}

// Filled backdrops share the list and the lookup with ordinary rasters, so either kind already
// cached for the sprite is reused. The counter goes up for each attempt, also one that fails.
SpriteCache::Texture SpriteCache::backdropRasterAt(SpriteRef sprite, const Backdrop& backdrop, int bucket) {
  if (List::iterator cached = find(sprite, bucket); cached != entries_.end()) return use(cached);
  SDL_Surface* surface = rasteriseBackdrop(backdrop, bucket);
  ++backdropRasters_;
  SDL_Texture* texture = surface ? upload(surface) : nullptr;
  if (!texture) {
    if (surface) SDL_FreeSurface(surface);
    return {};  // the caller draws the triangles instead
  }
  List::iterator it = add(sprite, bucket, texture, surface->w, surface->h);
  SDL_FreeSurface(surface);
  return use(it);
}

SpriteCache::Texture SpriteCache::get(SpriteRef sprite, float pixelW, float pixelH) {
  if (!sprite || sprite->missing || sprite->file.empty()) return placeholder(sprite, "is missing");
  // Nothing takes a sprite out of failed_ again, so it keeps the placeholder for as long as this
  // cache lives.
  if (failed_.count(sprite)) return placeholder(sprite, "failed to load");

  return rasterAt(sprite, rasterWidth(*sprite, pixelW, pixelH));
}

SpriteCache::Texture SpriteCache::rasterAt(SpriteRef sprite, int bucket) {
  if (List::iterator cached = find(sprite, bucket); cached != entries_.end()) return use(cached);

  SDL_Surface* surface = readSpritePixels(*sprite, bucket);
  if (sprite->isSvg) {
    ++rasters_;
    // Done before the upload, while the pixels are still at hand; a null surface is allowed and
    // then only the file's features are checked.
    checkDrawing(sprite, surface);
  }
  SDL_Texture* texture = surface ? upload(surface) : nullptr;
  // Covers both a file that gave no pixels and an upload that failed; either way the sprite is
  // marked as failed.
  if (!texture) {
    if (surface) SDL_FreeSurface(surface);
    std::string why = std::string("failed to load: ") + SDL_GetError();
    return placeholder(sprite, why.c_str());
  }
  List::iterator it = add(sprite, bucket, texture, surface->w, surface->h);
  SDL_FreeSurface(surface);
  return use(it);
}

// A soft background passes at once, because its halved raster would understate the area it covers
// on screen.
bool SpriteCache::mayBeBackdrop(const SpriteRaster& r, float screenArea) {
  if (isSoftBackground(*r.sprite)) return true;
  const Vec2 native = r.sprite->nativeSize;
  const float height = native.x > 0 ? r.width * native.y / native.x : 0;
  // On a 1280 x 720 frame (921600 pixels) a 2:1 sprite with a 704 x 352 raster passes, as four
  // times its area is 991232; at 640 x 320 it gives 819200 and fails.
  return float(r.width) * height * 4 >= screenArea;
}

// True means there is nothing left to prepare, which includes sprites that can only draw the
// placeholder.
bool SpriteCache::isReady(const SpriteRaster& r) {
  if (!r.sprite || r.sprite->missing || r.sprite->file.empty() || failed_.count(r.sprite)) return true;
  // Backdrops drawn as triangles need only their parsed form; when they are filled, the raster
  // must be cached as well.
  if (auto b = backdrops_.find(r.sprite); b != backdrops_.end() && b->second && !fillBackdrops_) return true;
  return find(r.sprite, r.width) != entries_.end();
}

bool SpriteCache::prepare(const SpriteRaster& r, float screenArea) {
  if (r.sprite) {
    // Noted before the ready check, so a room whose pictures are all cached already is still kept
    // by trim(). Shell pictures give 0 and leave the last prepared room in place.
    if (const int room = roomOf(*r.sprite)) preparedRoom_ = room;
  }
  if (isReady(r)) return false;
  if (mayBeBackdrop(r, screenArea)) {
    if (const Backdrop* b = backdrop(r.sprite)) {
      if (fillBackdrops_) backdropRasterAt(r.sprite, *b, r.width);
      return true;
    }
  }
  rasterAt(r.sprite, r.width);
  return true;
}

// Works from its arguments alone and uploads nothing. The pixels it returns belong to the caller
// until adoptMade() takes them.
SpriteCache::Made SpriteCache::make(const SpriteRaster& r, float screenArea, bool fillBackdrops, bool inspect) {
  Made made;
  made.raster = r;
  if (!r.sprite || r.sprite->missing || r.sprite->file.empty()) return made;
  if (r.sprite->isSvg && mayBeBackdrop(r, screenArea)) {
    // Set even when the file turns out not to be a backdrop, so that adoptMade() records that
    // answer too and backdrop() need not read the file.
    made.backdropTried = true;
    made.backdrop = readBackdrop(r.sprite->file);
    if (made.backdrop) {
      if (fillBackdrops) made.pixels = rasteriseBackdrop(*made.backdrop, r.width);
      return made;
    }
  }
  made.pixels = readSpritePixels(*r.sprite, r.width);
  if (!made.pixels) made.error = SDL_GetError();  // this thread's: the cache's thread logs it
  made.inspected = inspect && r.sprite->isSvg;
  if (made.inspected) made.faults = drawingFaults(*r.sprite, made.pixels);
  return made;
}

bool SpriteCache::adoptMade(Made made) {
  SpriteRef sprite = made.raster.sprite;
  if (!sprite) return false;
  // Taken before the backdrop is moved away, as the result below depends on it.
  const bool isBackdrop = made.backdrop.has_value();
  if (made.backdropTried) adoptBackdrop(sprite, std::move(made.backdrop));
  // Sharing checked_ with checkDrawing() means a sprite inspected on a worker is not read and
  // inspected again by a later raster.
  if (made.inspected && checked_.insert(sprite).second)
    for (const std::string& why : made.faults) logLooksWrong(sprite, why);
  if (!made.pixels) {
    // A file that failed is not read again by the frame: it draws the placeholder, as get() would.
    if (!isBackdrop && !made.error.empty() && !sprite->missing && !sprite->file.empty())
      placeholder(sprite, ("failed to load: " + made.error).c_str());
    return isBackdrop;
  }
  // adopt() has to come first in this test: it frees the surface, and a true isBackdrop on the
  // left would skip it.
  return adopt(sprite, made.raster.width, made.pixels) || isBackdrop;
}

// Gathers what is missing without duplicates, makes the pixels in parallel, then takes them over
// one by one on the calling thread.
size_t SpriteCache::prepareMany(const std::vector<SpriteRaster>& rasters, float screenArea) {
  std::vector<SpriteRaster> missing;
  for (const SpriteRaster& r : rasters)
    if (!isReady(r) && std::find(missing.begin(), missing.end(), r) == missing.end()) missing.push_back(r);
  if (missing.size() < 2) return 0;
  std::vector<Made> made(missing.size());
  std::vector<bool> inspect(missing.size());
  // Answered before the threads start, because checked_ has no lock. The workers only read this
  // vector, and each writes its own element of made.
  for (size_t i = 0; i < missing.size(); ++i) inspect[i] = !checked_.count(missing[i].sprite);
  const bool fill = fillBackdrops_;
  auto makeOne = [&](size_t i) { made[i] = make(missing[i], screenArea, fill, inspect[i]); };
  // The main thread takes a share too; a few workers are enough for a room's pictures.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // With 8 missing pictures, 4 cores give min(7, 3, 3) = 3 workers and 2 cores give 1; on a single
  // core the caller does everything.
  const size_t workers =
      kWorkerThreads ? std::min<size_t>({missing.size() - 1, size_t(kRasterWorkers), size_t(cores - 1)}) : 0;
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter hands each index to exactly one thread, so a slow picture does not hold
    // up the others.
    for (size_t i = next++; i < missing.size(); i = next++) makeOne(i);
  };
  std::vector<std::thread> threads;
  for (size_t t = 0; t < workers; ++t)
    threads.emplace_back([&work] {
      work();
      endSdlOnThisThread();
    });
  work();
  // All workers must be finished before their results are read, and before the locals they refer
  // to go out of scope.
  for (auto& t : threads) t.join();
  size_t taken = 0;
  for (Made& m : made) {
    // Has to look at the backdrop before adoptMade() moves it out.
    if (m.pixels) ++(m.backdrop ? backdropRasters_ : rasters_);  // counted as the frame would have
    taken += adoptMade(std::move(m)) ? 1 : 0;
  }
  return taken;
}

// The map entry goes first, since finding it compares against the list iterator, which the final
// erase makes invalid. Other entries of the same sprite stay.
void SpriteCache::evict(List::iterator it) {
  auto range = bySprite_.equal_range(it->sprite);
  for (auto i = range.first; i != range.second; ++i) {
    if (i->second == it) {
      bySprite_.erase(i);
      break;
    }
  }
  bytes_ -= it->bytes;
  SDL_DestroyTexture(it->texture);
  entries_.erase(it);
}

bool SpriteCache::trim() {
  // Rooms neither drawn now nor got ready ahead go (a frame that drew nothing keeps all).
  bool roomGone = false;
  // Runs at most once per frame, and only if the front entry shows that something was used or
  // added in it. With room 12 drawn and 13 prepared, room 11's pictures go, while those of room 0,
  // the shell, stay.
  if (frame_ != trimmedFrame_ && !entries_.empty() && entries_.front().lastFrame == frame_) {
    trimmedFrame_ = frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
      // Steps on before evict() can destroy the current node.
      auto here = it++;
      const int room = here->room;
      if (room != 0 && room != preparedRoom_ && std::find(roomsDrawn_.begin(), roomsDrawn_.end(), room) == roomsDrawn_.end()) {
        evict(here);
        roomGone = true;
      }
    }
  }
  while (bytes_ > budget_ && !entries_.empty() && entries_.back().lastFrame != frame_) evict(std::prev(entries_.end()));
  // Textures dropped for the budget alone do not make this true.
  return roomGone;
}

size_t SpriteCache::roomTextureCount(int room) const {
  size_t n = 0;
  for (const Entry& e : entries_) n += e.room == room ? 1 : 0;
  return n;
}

// "Levels/Level12/Wall" gives 12. Without a digit after the prefix, or without a slash right after
// the digits, the result is 0.
int SpriteCache::roomOf(const Sprite& sprite) {
  constexpr std::string_view kRooms = "Levels/Level";
  std::string_view path = sprite.resourcePath;
  if (path.substr(0, kRooms.size()) != kRooms) return 0;
  int room = 0;
  size_t i = kRooms.size();
  // The limit stops the number long before int overflows: after 123456 a seventh digit is left
  // unread, the slash test fails and the result is 0.
  for (; i < path.size() && path[i] >= '0' && path[i] <= '9' && room < 100000; ++i) room = room * 10 + (path[i] - '0');
  return i < path.size() && path[i] == '/' ? room : 0;
}

size_t SpriteCache::budgetFor(int systemRamMiB, bool browser) {
  constexpr size_t kMiB = size_t(1) << 20;
  constexpr size_t kFloor = 32 * kMiB;  // a room and the shell at a phone's size, with room to spare
  // A sixteenth of the memory (a 2 GiB phone: 128 MiB), no more than a desktop needs at 4K.
  size_t share = systemRamMiB > 0 ? size_t(systemRamMiB) * kMiB / 16 : kDefaultBudget;
  // A browser on a 2048 MiB device gets 64 MiB in place of 128.
  if (browser) share = std::min(share, 64 * kMiB);
  // 256 MiB of memory gives a share of 16, raised to 32; 8192 gives 512, cut to 192. An unknown
  // size starts from the default.
  return std::clamp(share, kFloor, kDefaultBudget);
}

size_t SpriteCache::deviceBudget() {
#ifdef __EMSCRIPTEN__
  return budgetFor(SDL_GetSystemRAM(), true);
#else
  return budgetFor(SDL_GetSystemRAM(), false);
#endif
}

}  // namespace kh
