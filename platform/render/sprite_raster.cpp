#include "platform/render/sprite_raster.h"

#include <SDL_image.h>

namespace kh {

SDL_Surface* readSpritePixels(const Sprite& sprite, int width) {
  if (!sprite.isSvg) return IMG_Load(sprite.file.c_str());
  SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
  SDL_RWclose(rw);
  return surface;
}

}  // namespace kh
