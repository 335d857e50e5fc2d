// Which SVG sprites a template shows as it stands, and the raster width each is drawn at:
// what the first frame after instantiating it will rasterise, worked out from the
// template alone (no scene, no game logic), so it can be done ahead on another thread.
// Behaviours that show or hide things when they wake are not seen: a guess that misses
// only costs a raster on demand, as before.
#pragma once
#include <vector>

#include "platform/content/template.h"
#include "platform/render/sprite_cache.h"
#include "platform/scene/scene_object.h"

namespace kh {

struct ShownSpritesQuery {
  Affine placement;          // the world matrix of the parent the template goes under
  float pixelsPerUnit = 1;   // Camera::pixelsPerUnit() of the window it is drawn in
  std::vector<int> shown;    // nodes taken as shown whatever their own flag
  std::vector<int> hidden;   // nodes taken as hidden (with everything under them)
};

// Appends the SVG sprites of the template's shown nodes, each size once, in tree order.
void collectShownSprites(const Template& tmpl, const ShownSpritesQuery& query, std::vector<SpriteRaster>& out);

// The world matrix of node i of the template placed under `placement`.
Affine templateNodeMatrix(const Template& tmpl, int node, const Affine& placement = {});

// The index of the first node with this name, or -1.
int findTemplateNode(const Template& tmpl, std::string_view name);

}  // namespace kh
