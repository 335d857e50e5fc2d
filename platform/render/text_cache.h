// Rasterised text for one SDL_Renderer: white glyphs, tinted when drawn, so a colour
// change or a fade costs no new raster. Keyed by text, pixel size, face, alignment and
// wrap width: a label that does not change costs nothing per frame. Bounded by bytes,
// least recently used first out, never a texture drawn in the current frame.
//
// Rules for callers: call beginFrame() before drawing and trim() after; destroy the
// cache before its renderer.
#pragma once
#include <SDL.h>

#include <list>
#include <string>
#include <unordered_map>

#include "platform/render/font.h"
#include "platform/scene/widgets.h"

namespace kh {

class TextCache {
 public:
  static constexpr size_t kDefaultBudget = size_t(48) << 20;

  TextCache(SDL_Renderer* renderer, Fonts* fonts, size_t budgetBytes = kDefaultBudget);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Texture {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (empty text, no font, too large)
    int width = 0, height = 0;
  };
  // wrapWidth 0 breaks lines only at '\n'.
  Texture get(const std::string& text, int pixelSize, bool bold, TextAlign align, int wrapWidth);
  // Height of one line at that size, for a caret in an empty field.
  int lineHeight(int pixelSize, bool bold);

  void beginFrame() { ++frame_; }
  void trim();
  // Lets every text go that this frame did not draw (a room was left behind).
  void dropUndrawn();
  size_t bytes() const { return bytes_; }
  size_t rasterCount() const { return rasters_; }

 private:
  struct Entry {
    std::string key;
    SDL_Texture* texture;
    int width, height;
    size_t bytes;
    uint64_t lastFrame;
  };
  using List = std::list<Entry>;
  void dropOldest();

  SDL_Renderer* renderer_;
  Fonts* fonts_;
  size_t budget_;
  size_t bytes_ = 0;
  size_t rasters_ = 0;
  uint64_t frame_ = 0;
  bool loggedFailure_ = false;
  List entries_;  // most recently used first
  std::unordered_map<std::string, List::iterator> byKey_;
};

}  // namespace kh
