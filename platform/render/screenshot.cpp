/*
 * Draws one frame of a scene into memory with SDL's software renderer and can write it out as a
 * PNG. saveScreenshot wraps renderToSurface and passes its error text on. SDL_ttf, the fonts, the
 * SDL renderer and the Renderer depend on one another, so the order in which they are created and
 * torn down matters.
 */
#include "platform/render/screenshot.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/core/debug_log.h"
#include "platform/render/renderer.h"

namespace kh {

namespace {

// TTF_Init is counted, so taking it here leaves any caller's own use alone.
struct TtfUse {
  bool ok = TTF_Init() == 0;
  ~TtfUse() {
    if (ok) TTF_Quit();
  }
};

}  // namespace

SurfacePtr renderToSurface(Scene& scene, int width, int height, Fonts* fonts, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return SurfacePtr();
  };
  if (width <= 0 || height <= 0) return fail("screenshot size must be positive");
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return fail(std::string("cannot create a surface: ") + SDL_GetError());

  // Declared ahead of ownFonts, so it is destroyed later and TTF_Quit runs once those fonts are
  // gone.
  TtfUse ttf;
  Fonts ownFonts;  // declared before the renderer: texts die with the renderer, fonts after
  if (!fonts && ttf.ok) {
    FontPaths paths;
    std::string why = findFonts(paths);
    if (why.empty()) why = ownFonts.open(paths);
    if (why.empty()) fonts = &ownFonts;
    else errorLog("Screenshot without text: " + why);
  }

  SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface.get());
  if (!sw) return fail(std::string("cannot create a software renderer: ") + SDL_GetError());
  // Saved only after the last failure return, so no early exit can leave the camera fitted to the
  // surface.
  Camera saved = scene.camera();
  scene.camera().fitWindow(float(width), float(height));
  {
    Renderer renderer(sw, fonts);
    renderer.draw(scene);
    SDL_RenderPresent(sw);
  }
  scene.camera() = saved;
  SDL_DestroyRenderer(sw);
  return surface;
}

std::string saveScreenshot(Scene& scene, const std::string& pngPath, int width, int height, Fonts* fonts) {
  std::string error;
  SurfacePtr s = renderToSurface(scene, width, height, fonts, &error);
  if (!s) return error;
  if (IMG_SavePNG(s.get(), pngPath.c_str()) != 0) return "cannot save " + pngPath + ": " + SDL_GetError();
  return {};
}

}  // namespace kh
