// Build tool: rasterises the game's SVG icon to a square PNG for the desktop's icon theme.
// Usage: keyhole_icon_png ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: keyhole_icon_png ICON.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* s = rw && size > 0 ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s || IMG_SavePNG(s, argv[3]) != 0) {
    std::fprintf(stderr, "keyhole_icon_png: %s\n", SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return 1;
  }
  SDL_FreeSurface(s);
  return 0;
}
