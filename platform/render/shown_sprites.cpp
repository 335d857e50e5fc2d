/*
 * Walks a template's node list once, deriving each node's world matrix and shown state from its
 * parent's, and turns the shown SVG images into pairs of sprite and raster width. The widths come
 * from SpriteCache::rasterWidth(), which SpriteCache::get() also uses, so a raster prepared from
 * the list is one the frame can find. Nothing is drawn, loaded or cached here; the output list is
 * the only thing changed.
 */
#include "platform/render/shown_sprites.h"

#include <algorithm>
#include <cmath>

#include "platform/render/image_mesh.h"

namespace kh {

namespace {

// As SceneObject::localMatrix, from the node's authored transform.
Affine nodeLocalMatrix(const NodeSpec& n) {
  // Turning about x or y only shortens an axis by its cosine: 60 degrees about y halves the width,
  // and past 90 degrees the sign flips and mirrors it.
  float rz = toRadians(n.rot.z);
  float sx = n.scale.x * std::cos(toRadians(n.rot.y));
  float sy = n.scale.y * std::cos(toRadians(n.rot.x));
  float cs = std::cos(rz), sn = std::sin(rz);
  return {cs * sx, sn * sx, -sn * sy, cs * sy, n.pos.x, n.pos.y};
}

bool contains(const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); }

}  // namespace

Affine templateNodeMatrix(const Template& tmpl, int node, const Affine& placement) {
  const auto& nodes = tmpl.nodes();
  Affine m;
  // Each parent multiplies on the left, so a point passes through the node's own matrix first and
  // the placement last.
  for (int i = node; i >= 0 && i < int(nodes.size()); i = nodes[i].parent) m = nodeLocalMatrix(nodes[i]) * m;
  return placement * m;
}

int findTemplateNode(const Template& tmpl, std::string_view name) {
  const auto& nodes = tmpl.nodes();
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return int(i);
  return -1;
}

void collectShownSprites(const Template& tmpl, const ShownSpritesQuery& query, std::vector<SpriteRaster>& out) {
  const auto& nodes = tmpl.nodes();
  // Pre-order: a parent comes before its children, so its matrix and its shown state are known.
  std::vector<Affine> world(nodes.size());
  std::vector<char> shown(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const NodeSpec& n = nodes[i];
    const bool parentShown = n.parent < 0 || shown[n.parent];
    // The hidden list beats the shown list, which beats the node's own flag; a hidden parent still
    // hides the node below.
    const bool own = contains(query.shown, int(i)) || (n.active && !contains(query.hidden, int(i)));
    shown[i] = parentShown && own && !contains(query.hidden, int(i));
    world[i] = (n.parent < 0 ? query.placement : world[n.parent]) * nodeLocalMatrix(n);
    if (!shown[i] || !n.image || !n.image->enabled || !n.image->sprite) continue;
    SpriteRef sprite = n.image->sprite;
    if (!sprite->isSvg || sprite->missing || n.image->color.a <= 0) continue;
    Vec2 size = n.size;  // a native-size image already has its sprite's size here
    if (size.x == 0 || size.y == 0) continue;
    // The rectangle the renderer sizes the raster by (Renderer::drawImage).
    LocalRect rect{-n.pivot.x * size.x, -n.pivot.y * size.y, (1 - n.pivot.x) * size.x, (1 - n.pivot.y) * size.y};
    if (n.image->preserveAspect && sprite->nativeSize.x > 0 && sprite->nativeSize.y > 0)
      rect = fitAspect(rect, sprite->nativeSize.x / sprite->nativeSize.y);
    const Affine& m = world[i];
    // The length of a matrix column ignores rotation: width 100 at scale 2 and 1.5 pixels per unit
    // is 300 pixels.
    const Vec2 drawn{std::fabs(rect.width()) * std::hypot(m.a, m.b) * query.pixelsPerUnit,
                     std::fabs(rect.height()) * std::hypot(m.c, m.d) * query.pixelsPerUnit};
    const Vec2 px = SpriteCache::wholeSpritePixels(*sprite, n.image->part, drawn);
    SpriteRaster r{sprite, SpriteCache::rasterWidth(*sprite, px.x, px.y)};
    // Widths are compared after rounding, so draws 100 and 120 pixels wide share one entry of 128.
    if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  }
}

}  // namespace kh
