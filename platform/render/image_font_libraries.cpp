#include "platform/render/image_font_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if KEYHOLE_LAZY_IMAGE_LIBRARIES

#include <string>

namespace kh {

namespace {

struct Library {
  void* handle = nullptr;
  std::string error;  // why it could not be loaded
};

Library load(const char* file) {
  Library l;
  l.handle = SDL_LoadObject(file);  // local: its symbols stay its own
  if (!l.handle) l.error = std::string("the library ") + file + " cannot be loaded (" + SDL_GetError() + ")";
  return l;
}

// Each made once, even when two threads ask at the same time.
const Library& imageLibrary() {
  static const Library l = load(KEYHOLE_IMAGE_LIBRARY);
  return l;
}
const Library& fontLibrary() {
  static const Library l = load(KEYHOLE_FONT_LIBRARY);
  return l;
}

template <typename F>
F find(const Library& l, const char* name) {
  return reinterpret_cast<F>(l.handle ? SDL_LoadFunction(l.handle, name) : nullptr);
}

// `real`: the function `name` of the library, found once; null, with SDL's error saying
// why, when the library or the function is missing.
#define KH_FORWARD(library, name)                                           \
  static const auto real = kh::find<decltype(&name)>(kh::library(), #name); \
  if (!real) SDL_SetError("%s", kh::library().error.empty() ? #name " is missing" : kh::library().error.c_str())

}  // namespace

bool loadImageAndFontLibraries() { return imageLibrary().handle && fontLibrary().handle; }

}  // namespace kh

// SDL2_image.
int IMG_Init(int flags) {
  KH_FORWARD(imageLibrary, IMG_Init);
  return real ? real(flags) : 0;
}
void IMG_Quit(void) {
  KH_FORWARD(imageLibrary, IMG_Quit);
  if (real) real();
}
SDL_Surface* IMG_Load(const char* file) {
  KH_FORWARD(imageLibrary, IMG_Load);
  return real ? real(file) : nullptr;
}
SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
  KH_FORWARD(imageLibrary, IMG_LoadSizedSVG_RW);
  return real ? real(src, width, height) : nullptr;
}
int IMG_SavePNG(SDL_Surface* surface, const char* file) {
  KH_FORWARD(imageLibrary, IMG_SavePNG);
  return real ? real(surface, file) : -1;
}

// SDL2_ttf.
int TTF_Init(void) {
  KH_FORWARD(fontLibrary, TTF_Init);
  return real ? real() : -1;
}
void TTF_Quit(void) {
  KH_FORWARD(fontLibrary, TTF_Quit);
  if (real) real();
}
TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
  KH_FORWARD(fontLibrary, TTF_OpenFont);
  return real ? real(file, ptsize) : nullptr;
}
int TTF_SetFontSize(TTF_Font* font, int ptsize) {
  KH_FORWARD(fontLibrary, TTF_SetFontSize);
  return real ? real(font, ptsize) : -1;
}
void TTF_CloseFont(TTF_Font* font) {
  KH_FORWARD(fontLibrary, TTF_CloseFont);
  if (real) real(font);
}
SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength) {
  KH_FORWARD(fontLibrary, TTF_RenderUTF8_Blended_Wrapped);
  return real ? real(font, text, fg, wrapLength) : nullptr;
}
int TTF_FontLineSkip(const TTF_Font* font) {
  KH_FORWARD(fontLibrary, TTF_FontLineSkip);
  return real ? real(font) : 0;
}
void TTF_SetFontWrappedAlign(TTF_Font* font, int align) {
  KH_FORWARD(fontLibrary, TTF_SetFontWrappedAlign);
  if (real) real(font, align);
}

#else

namespace kh {
bool loadImageAndFontLibraries() { return true; }  // linked: loaded with the game
}  // namespace kh

#endif
