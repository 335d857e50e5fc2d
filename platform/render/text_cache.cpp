/*
 * Turns strings into textures and keeps them in a list ordered by last use, with a map from key to
 * list node. A hit in get() moves its node to the front; a miss rasterises and inserts there. Both
 * stamp the current frame number, which is where eviction from the back stops.
 */
#include "platform/render/text_cache.h"

#include <SDL_ttf.h>

#include "platform/core/debug_log.h"

namespace kh {

TextCache::TextCache(SDL_Renderer* renderer, Fonts* fonts, size_t budgetBytes)
    : renderer_(renderer), fonts_(fonts), budget_(budgetBytes) {}

TextCache::~TextCache() {
  for (auto& e : entries_) SDL_DestroyTexture(e.texture);
}

// Without a font the pixel size stands in, so a caret still gets a height.
int TextCache::lineHeight(int pixelSize, bool bold) {
  TTF_Font* f = fonts_ ? fonts_->face(pixelSize, bold) : nullptr;
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

TextCache::Texture TextCache::get(const std::string& text, int pixelSize, bool bold, TextAlign align, int wrapWidth) {
  if (text.empty() || pixelSize <= 0 || !fonts_) return {};
  if (wrapWidth < 0) wrapWidth = 0;
  // Bold "Hi" at size 24, alignment value 1 and wrap 300 gives "24b1w300|Hi". The text comes last,
  // so nothing in it can pass for another field.
  std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(int(align)) + "w" +
                    std::to_string(wrapWidth) + "|" + text;
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    Entry& e = *it->second;
    e.lastFrame = frame_;
    // Splicing relinks the node without invalidating iterators, so the one in byKey_ stays good.
    entries_.splice(entries_.begin(), entries_, it->second);
    return {e.texture, e.width, e.height};
  }

  TTF_Font* font = fonts_->face(pixelSize, bold);
  if (!font) return {};
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
  ++rasters_;
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapWidth));
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (!t) {
    // Odd or oversized text: draw nothing, say so once.
    if (!loggedFailure_) {
      loggedFailure_ = true;
      errorLog("Text could not be drawn (" + std::string(SDL_GetError()) + "): \"" + text.substr(0, 40) + "\"");
    }
    if (s) SDL_FreeSurface(s);
    return {};
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // Counted at four bytes a pixel: 200 by 30 adds 24000.
  Entry e{std::move(key), t, s->w, s->h, size_t(s->w) * size_t(s->h) * 4, frame_};
  SDL_FreeSurface(s);
  bytes_ += e.bytes;
  entries_.push_front(std::move(e));
  // The local key was moved from, so it is read back from the stored entry.
  byKey_[entries_.front().key] = entries_.begin();
  return {t, entries_.front().width, entries_.front().height};
}

void TextCache::dropOldest() {
  Entry& e = entries_.back();
  // The map entry goes first, while e.key still exists; pop_back() ends the reference.
  byKey_.erase(e.key);
  bytes_ -= e.bytes;
  SDL_DestroyTexture(e.texture);
  entries_.pop_back();
}

// The total can stay above the budget when the remaining entries were all used this frame.
void TextCache::trim() {
  while (bytes_ > budget_ && !entries_.empty() && entries_.back().lastFrame != frame_) dropOldest();
}

void TextCache::dropUndrawn() {
  // Those drawn this frame were moved to the front, so the rest make up the back.
  while (!entries_.empty() && entries_.back().lastFrame != frame_) dropOldest();
}

}  // namespace kh
