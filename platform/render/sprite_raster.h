// Reading a sprite's file into pixels: an SVG rasterised at a given width (its height
// follows its aspect), a PNG at its own size. Touches no renderer and no shared state,
// so the start-up worker rasterises with it too, and gets the same pixels as the cache.
#pragma once
#include <SDL.h>

#include <string_view>

#include "platform/content/sprite.h"
#include "platform/render/svg_backdrop.h"

namespace kh {

// A new surface (the caller frees it), or null with SDL's error set.
// `width` is the raster width for an SVG and is not used for a PNG.
SDL_Surface* readSpritePixels(const Sprite& sprite, int width);
// The same for SVG text in memory: refused (null, with the reason as SDL's error) unless
// it passes the check in platform/content/svg_check.h.
SDL_Surface* rasteriseSvgText(std::string_view svg, int width);

// A backdrop's triangles filled into a new RGBA surface `width` pixels wide (its height
// follows the picture's aspect), colours blended in order as a renderer draws them, edges
// not antialiased. For a renderer whose own triangles are slow (SDL's software one fills
// them a pixel at a time): this is a few times faster, and the raster can be kept.
SDL_Surface* rasteriseBackdrop(const Backdrop& backdrop, int width);

}  // namespace kh
