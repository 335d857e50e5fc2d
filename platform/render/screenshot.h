// Offscreen drawing of a Scene: the same Renderer on the SDL software renderer, onto a
// surface of the size asked for (the game's 720 x 1280 reference frame by default).
// Needs no display and no SDL video initialisation.
//
// Rules for callers: the scene's camera is fitted to the surface for the drawing and put
// back afterwards. Without Fonts the default fonts are looked up; if there are none,
// texts are left out and the reason is logged.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/scene/scene.h"

namespace kh {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The drawn frame as an RGBA32 surface, or null with the reason in *error.
SurfacePtr renderToSurface(Scene& scene, int width = 720, int height = 1280, Fonts* fonts = nullptr,
                           std::string* error = nullptr);
// Draws and saves a PNG; returns an error text (empty on success).
std::string saveScreenshot(Scene& scene, const std::string& pngPath, int width = 720, int height = 1280,
                           Fonts* fonts = nullptr);

}  // namespace kh
