// The window's own keys: F11 and Alt+Enter toggle fullscreen; Enter alone stays the game's.
#include <gtest/gtest.h>

#include "platform/render/window.h"

namespace kh {
namespace {

SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST(WindowKeys, FullscreenKeys) {
  EXPECT_TRUE(GameWindow::isFullscreenKey(key(SDLK_F11)));
  EXPECT_TRUE(GameWindow::isFullscreenKey(key(SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(GameWindow::isFullscreenKey(key(SDLK_KP_ENTER, KMOD_RALT)));
  EXPECT_FALSE(GameWindow::isFullscreenKey(key(SDLK_RETURN)));                  // finishes a typed answer
  EXPECT_FALSE(GameWindow::isFullscreenKey(key(SDLK_F11, KMOD_NONE, 1)));       // a held key toggles once
  EXPECT_FALSE(GameWindow::isFullscreenKey(key(SDLK_F11, KMOD_NONE, 0, SDL_KEYUP)));
}

}  // namespace
}  // namespace kh
