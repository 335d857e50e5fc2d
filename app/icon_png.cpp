// Build tool: rasterises the game's SVG icon to a square PNG, for the desktop's icon
// theme and the browser's home-screen icons. With a margin and a colour it makes a
// maskable icon: the colour fills the square edge to edge and the icon sits inside the
// margin (in percent of the side), where a launcher's mask never cuts.
// Usage: keyhole_icon_png ICON.svg SIZE OUT.png [MARGIN_PERCENT RRGGBB]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

SDL_Surface* loadSvg(const char* file, int size) {
  SDL_RWops* rw = SDL_RWFromFile(file, "rb");
  SDL_Surface* s = rw && size > 0 ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
  if (rw) SDL_RWclose(rw);
  return s;
}

// The icon at (100 - 2 * margin) % of the side, centred on a square of the colour.
SDL_Surface* maskable(const char* file, int size, int margin, Uint32 rgb) {
  const int inner = size * (100 - 2 * margin) / 100;
  SDL_Surface* icon = loadSvg(file, inner);
  if (!icon) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (out) {
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255));
    SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_BLEND);
    SDL_Rect at{(size - icon->w) / 2, (size - icon->h) / 2, icon->w, icon->h};
    SDL_BlitSurface(icon, nullptr, out, &at);
  }
  SDL_FreeSurface(icon);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: keyhole_icon_png ICON.svg SIZE OUT.png [MARGIN_PERCENT RRGGBB]\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  SDL_Surface* s = nullptr;
  if (argc == 6) {
    const int margin = std::atoi(argv[4]);
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(argv[5], &end, 16);
    if (margin < 0 || margin >= 50 || std::string(argv[5]).size() != 6 || *end) {
      std::fprintf(stderr, "keyhole_icon_png: the margin is 0-49 %% and the colour six hex digits\n");
      return 2;
    }
    s = maskable(argv[1], size, margin, Uint32(rgb));
  } else {
    s = loadSvg(argv[1], size);
  }
  if (!s || IMG_SavePNG(s, argv[3]) != 0) {
    std::fprintf(stderr, "keyhole_icon_png: %s\n", SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return 1;
  }
  SDL_FreeSurface(s);
  return 0;
}
