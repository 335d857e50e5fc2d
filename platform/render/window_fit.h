// Where the game's window opens: the largest upright 9:16 frame that fits the screen's
// usable area (the screen less its panels and docks), centred in it, with room left above
// for the window manager's title bar. Nothing of it is remembered between runs.
#pragma once
#include <SDL_rect.h>

namespace kh {

// Room kept above the frame for a title bar, which the usable area does not count.
constexpr int kTitleBarAllowance = 40;

// `usable` in screen coordinates; the result is in the same coordinates. An area too small
// for a frame of 9x16 gets the whole area.
SDL_Rect fitPortrait(const SDL_Rect& usable, int titleBar = kTitleBarAllowance);

// The same for the display SDL's video driver reports first (the one a centred window opens
// on); `fallbackWidth` x `fallbackHeight`, centred, when the driver knows no display.
SDL_Rect openingPlace(int fallbackWidth, int fallbackHeight);

}  // namespace kh
