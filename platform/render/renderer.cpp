#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/image_mesh.h"
#include "platform/scene/pointer_dispatch.h"
#include "platform/scene/widgets.h"

namespace kh {

namespace {

constexpr int kMaxFontPixels = 1024;  // a runaway font size must not allocate a giant raster

Uint8 byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

LocalRect objectRect(const SceneObject& o) {
  Vec2 s = o.size(), p = o.pivot();
  return {-p.x * s.x, -p.y * s.y, (1 - p.x) * s.x, (1 - p.y) * s.y};
}

// The shade a control puts on its own image: dimmed when not interactable, darker while pressed.
Color controlShade(const SceneObject& o) {
  bool disabled = (o.button() && !o.button()->interactable()) || (o.inputField() && !o.inputField()->interactable()) ||
                  (o.toggle() && !o.toggle()->interactable()) || (o.slider() && !o.slider()->interactable());
  if (disabled) return {Renderer::kDisabledShade, Renderer::kDisabledShade, Renderer::kDisabledShade, Renderer::kDisabledAlpha};
  if (o.button() && o.button()->pressed() && o.button()->acceptsTaps())
    return {Renderer::kPressedShade, Renderer::kPressedShade, Renderer::kPressedShade, 1};
  return {1, 1, 1, 1};
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, Fonts* fonts)
    : renderer_(renderer), fonts_(fonts), sprites_(renderer, SpriteCache::deviceBudget()), texts_(renderer, fonts) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  sprites_.setFillBackdrops(software_);
  if (SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)) {
    SDL_FillRect(px, nullptr, SDL_MapRGBA(px->format, 255, 255, 255, 255));
    white_ = SDL_CreateTextureFromSurface(renderer_, px);
    SDL_FreeSurface(px);
    if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
}

Renderer::~Renderer() {
  if (white_) SDL_DestroyTexture(white_);
}

Vec2 Renderer::toScreen(const Affine& m, Vec2 local) const { return camera_->worldToScreen(m.apply(local)); }

SDL_Rect Renderer::screenBounds(const SceneObject& o) const {
  Vec2 w[4];
  o.worldCorners(w);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 p : w) {
    Vec2 s = camera_->worldToScreen(p);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  // Clamp before converting so a far-off object cannot overflow int.
  auto c = [](float v) { return std::clamp(v, -1e7f, 1e7f); };
  int ix0 = int(std::floor(c(x0))), iy0 = int(std::floor(c(y0)));
  return {ix0, iy0, int(std::ceil(c(x1))) - ix0, int(std::ceil(c(y1))) - iy0};
}

void Renderer::setClip(const SDL_Rect& r) {
  clip_ = r;
  SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::draw(Scene& scene, const Options& options) {
  camera_ = &scene.camera();
  options_ = options;
  sprites_.beginFrame();
  texts_.beginFrame();
  // A frame that needs many new pictures (a room's first) has them made side by side.
  pictures_.clear();
  gatherPictures(scene.root(), pictures_);
  sprites_.prepareMany(pictures_, camera_->screenWidth * camera_->screenHeight);

  // Letterbox bars: clear everything black, then keep drawing inside the game's frame.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const Camera& cam = *camera_;
  SDL_Rect frame{int(std::lround(cam.offsetX)), int(std::lround(cam.offsetY)), int(std::lround(cam.screenWidth)),
                 int(std::lround(cam.screenHeight))};
  setClip(frame);
  drawObject(scene.root(), frame);
  if (SceneObject* focus = scene.pointer().keyFocus(); focus && focus->activeInHierarchy()) drawFocusRing(*focus);
  if (options_.overlay && !options_.overlay->empty()) drawOverlay(*options_.overlay);
  SDL_RenderSetClipRect(renderer_, nullptr);

  if (sprites_.trim()) texts_.dropUndrawn();  // the room left behind takes its texts along
  texts_.trim();
  camera_ = nullptr;
}

void Renderer::drawObject(const SceneObject& o, const SDL_Rect& clip) {
  if (const Image* img = o.image(); img && img->enabled()) drawImage(o, *img);
  if (const InputField* f = o.inputField()) {
    // A one-line field keeps its text inside its box.
    SDL_Rect box = screenBounds(o), inside;
    if (SDL_IntersectRect(&clip, &box, &inside)) {
      setClip(inside);
      bool empty = f->text().empty();
      Color c = empty ? Color{kPlaceholderGrey.r, kPlaceholderGrey.g, kPlaceholderGrey.b, f->textColor().a} : f->textColor();
      bool caret = f->focused() && options_.caretVisible;
      drawText(o, empty ? f->placeholder() : f->text(), f->fontSize(), false, TextAlign::Center, c, false, false);
      if (caret) drawText(o, f->text(), f->fontSize(), false, TextAlign::Center, f->textColor(), false, true);
      setClip(clip);
    }
  }
  if (const Text* t = o.text(); t && t->enabled())
    drawText(o, t->text(), t->fontSize(), t->bold(), t->align(), t->color(), true, false);

  SDL_Rect childClip = clip;
  if (o.scrollView() && o.size().x != 0 && o.size().y != 0) {
    SDL_Rect view = screenBounds(o);
    if (!SDL_IntersectRect(&clip, &view, &childClip)) return;  // nothing of the content can show
    setClip(childClip);
  }
  for (auto& c : o.children())
    if (c->activeInHierarchy()) drawObject(*c, childClip);
  if (!SDL_RectEquals(&childClip, &clip)) setClip(clip);
}

void Renderer::showPart(const Sprite& sprite, const ImagePart& part, QuadPart& quad, bool mesh) {
  if (!(sprite.nativeSize.x > 0 && sprite.nativeSize.y > 0)) return;
  const float u0 = part.x / sprite.nativeSize.x, du = part.w / sprite.nativeSize.x;
  const float v0 = part.y / sprite.nativeSize.y, dv = part.h / sprite.nativeSize.y;
  quad.uv = {u0 + quad.uv.u0 * du, v0 + quad.uv.v0 * dv, u0 + quad.uv.u1 * du, v0 + quad.uv.v1 * dv};
  if (mesh)
    for (MeshVertex& v : mesh_) v.uv = {u0 + v.uv.x * du, v0 + v.uv.y * dv};
}

LocalRect Renderer::imageRect(const SceneObject& o, const Image& img) {
  LocalRect rect = objectRect(o);
  SpriteRef sprite = img.sprite();
  if (sprite && img.preserveAspect() && sprite->nativeSize.x > 0 && sprite->nativeSize.y > 0)
    rect = fitAspect(rect, sprite->nativeSize.x / sprite->nativeSize.y);
  return rect;
}

Vec2 Renderer::drawnPixels(const Affine& m, const LocalRect& rect) const {
  const float ppu = camera_->pixelsPerUnit();
  return {std::fabs(rect.width()) * std::hypot(m.a, m.b) * ppu, std::fabs(rect.height()) * std::hypot(m.c, m.d) * ppu};
}

void Renderer::gatherPictures(const SceneObject& o, std::vector<SpriteRaster>& out) const {
  if (const Image* img = o.image(); img && img->enabled() && img->sprite() && o.size().x != 0 && o.size().y != 0) {
    const Vec2 px = SpriteCache::wholeSpritePixels(*img->sprite(), img->part(), drawnPixels(o.worldMatrix(), imageRect(o, *img)));
    out.push_back({img->sprite(), SpriteCache::rasterWidth(*img->sprite(), px.x, px.y)});
  }
  for (auto& c : o.children())
    if (c->activeInHierarchy()) gatherPictures(*c, out);
}

void Renderer::drawImage(const SceneObject& o, const Image& img) {
  if (o.size().x == 0 || o.size().y == 0) return;
  Color color = times(img.color(), controlShade(o));
  if (color.a <= 0) return;
  LocalRect rect = imageRect(o, img);
  SpriteRef sprite = img.sprite();

  QuadPart quad;
  FillShape shape = imageFill(rect, {img.fillMethod(), img.fillAmount(), img.fillOrigin(), img.fillClockwise()}, quad, mesh_);
  if (shape == FillShape::Nothing) return;

  Affine m = o.worldMatrix();
  SDL_Texture* texture = nullptr;
  if (sprite) {
    // Raster size: the whole (fitted) rectangle as drawn, so a fill does not re-raster.
    const Vec2 px = SpriteCache::wholeSpritePixels(*sprite, img.part(), drawnPixels(m, rect));
    const float pxW = px.x, pxH = px.y;
    if (!img.part().whole()) showPart(*sprite, img.part(), quad, shape != FillShape::Quad);
    // A big picture drawn whole may be a gradient background: triangles, not a raster.
    bool whole = shape == FillShape::Quad && quad.uv.u0 == 0 && quad.uv.v0 == 0 && quad.uv.u1 == 1 && quad.uv.v1 == 1;
    if (whole && pxW * pxH * 4 >= camera_->screenWidth * camera_->screenHeight) {
      if (const Backdrop* b = sprites_.backdrop(sprite)) {
        // The software back end fills big triangles slowly: it copies a raster of them instead.
        SDL_Texture* filled = sprites_.fillsBackdrops() ? sprites_.backdropRaster(sprite, *b, pxW, pxH).texture : nullptr;
        if (!filled) {
          drawBackdrop(m, quad.rect, *b, color);
          return;
        }
        drawQuad(m, quad, filled, color);
        return;
      }
    }
    SpriteCache::Texture t = sprites_.get(sprite, pxW, pxH);
    texture = t.texture;
    if (t.placeholder) color = {1, 1, 1, color.a};  // the checker keeps its own colours
  }
  if (shape == FillShape::Quad) drawQuad(m, quad, texture, color);
  else drawMesh(m, mesh_, texture, color);
}

void Renderer::drawQuad(const Affine& m, const QuadPart& q, SDL_Texture* texture, Color color) {
  // Unturned (or half-turned) quads, the common case, go as exact rectangle copies;
  // anything turned or sheared goes as triangles.
  float scale = std::fabs(m.a) + std::fabs(m.d);
  bool axisAligned = scale > 0 && std::fabs(m.b) <= 1e-5f * scale && std::fabs(m.c) <= 1e-5f * scale &&
                     m.a != 0 && m.d != 0;
  if (!axisAligned) {
    quadTriangles(q, mesh_);
    drawMesh(m, mesh_, texture, color);
    return;
  }
  Vec2 p0 = toScreen(m, {q.rect.x0, q.rect.y0}), p1 = toScreen(m, {q.rect.x1, q.rect.y1});
  SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
  SDL_Color c = sdlColor(color);
  // (The software back end loses a stretched one-pixel texture under a clip: it fills.)
  if (!texture && (software_ || !white_)) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  if (!texture) {
    SDL_SetTextureColorMod(white_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(white_, c.a);
    SDL_RenderCopyF(renderer_, white_, nullptr, &dst);
    return;
  }
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return;
  int sx0 = int(std::lround(q.uv.u0 * tw)), sx1 = int(std::lround(q.uv.u1 * tw));
  int sy0 = int(std::lround(q.uv.v0 * th)), sy1 = int(std::lround(q.uv.v1 * th));
  SDL_Rect src{std::min(sx0, sx1), std::min(sy0, sy1), std::abs(sx1 - sx0), std::abs(sy1 - sy0)};
  if (src.w == 0 || src.h == 0) return;
  // Local x right maps to screen right unless mirrored; local y up maps to screen up
  // (the texture's top) unless mirrored.
  int flip = SDL_FLIP_NONE;
  if ((p1.x < p0.x) != (q.uv.u1 < q.uv.u0)) flip |= SDL_FLIP_HORIZONTAL;
  if ((p1.y > p0.y) != (q.uv.v1 < q.uv.v0)) flip |= SDL_FLIP_VERTICAL;
  if (!cutToClip(src, dst, flip)) return;
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

bool Renderer::cutToClip(SDL_Rect& src, SDL_FRect& dst, int flip) const {
  if (!(std::isfinite(dst.x) && std::isfinite(dst.y) && std::isfinite(dst.w) && std::isfinite(dst.h))) return false;
  // Within a margin of the clip the copy goes as it is (pixel for pixel as before).
  const float margin = float(std::max(clip_.w, clip_.h));
  if (dst.x >= clip_.x - margin && dst.y >= clip_.y - margin && dst.x + dst.w <= clip_.x + clip_.w + margin &&
      dst.y + dst.h <= clip_.y + clip_.h + margin)
    return true;
  // A destination far larger than the screen (a runaway scale in content): some back ends
  // make a scratch surface of its size, so only the texels that show are copied. Along each
  // axis the shown span is widened to whole texels and the destination follows them.
  auto cut = [](int& s0, int& sn, float& d0, float& dn, float lo, float hi, bool mirrored) {
    const float from = std::max(d0, lo), to = std::min(d0 + dn, hi);
    if (!(to > from)) return false;
    const double perTexel = double(dn) / sn;
    double a = (from - d0) / perTexel, b = (to - d0) / perTexel;  // texel offsets along the screen
    if (mirrored) {
      const double fromEnd = sn - b, toEnd = sn - a;
      a = fromEnd, b = toEnd;
    }
    // One texel more each way keeps the smoothing at the cut's edges off the screen.
    const int t0 = std::clamp(int(std::floor(a)) - 1, 0, sn), t1 = std::clamp(int(std::ceil(b)) + 1, 0, sn);
    if (t1 <= t0) return false;
    const int first = mirrored ? sn - t1 : t0;  // in screen order
    d0 = float(d0 + first * perTexel);
    dn = float((t1 - t0) * perTexel);
    s0 += t0;
    sn = t1 - t0;
    if (dn > 4 * (hi - lo)) {
      // A texel wider than the screen: its few texels are stretched over what shows, as
      // nothing of them can be seen to be off by a fraction of one.
      d0 = from;
      dn = to - from;
    }
    return true;
  };
  return cut(src.x, src.w, dst.x, dst.w, float(clip_.x), float(clip_.x + clip_.w), flip & SDL_FLIP_HORIZONTAL) &&
         cut(src.y, src.h, dst.y, dst.h, float(clip_.y), float(clip_.y + clip_.h), flip & SDL_FLIP_VERTICAL);
}

void Renderer::drawMesh(const Affine& m, const std::vector<MeshVertex>& mesh, SDL_Texture* texture, Color color) {
  // The tint goes in the vertex colours: every SDL back end (the software one included)
  // applies those to geometry. The texture's own mods are reset so no back end tints twice.
  if (!texture) texture = white_;
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_Color vc = sdlColor(color);
  vertices_.clear();
  for (const MeshVertex& v : mesh) {
    Vec2 s = toScreen(m, v.pos);
    vertices_.push_back({{s.x, s.y}, vc, {v.uv.x, v.uv.y}});
  }
  int tw = 0, th = 0;
  if (software_ && texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0) {
    // The software back end multiplies a triangle's doubled area (in half pixels) by a
    // texel coordinate in 32 bits; past that it overflows and reads outside the texture.
    double maxArea = double(1 << 30) / (4.0 * std::max({tw, th, 1}));
    split_.clear();
    for (size_t i = 0; i + 2 < vertices_.size(); i += 3)
      splitForSoftware(vertices_[i], vertices_[i + 1], vertices_[i + 2], maxArea, 0);
    SDL_RenderGeometry(renderer_, texture, split_.data(), int(split_.size()), nullptr, 0);
    return;
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), nullptr, 0);
}

void Renderer::drawBackdrop(const Affine& m, const LocalRect& rect, const Backdrop& b, Color tint) {
  if (!white_) return;
  SDL_SetTextureColorMod(white_, 255, 255, 255);
  SDL_SetTextureAlphaMod(white_, 255);
  vertices_.clear();
  for (const BackdropVertex& v : b.triangles) {
    // The picture's units (y down) onto the object's rectangle (y up).
    Vec2 local{rect.x0 + (v.pos.x - b.x) / b.width * rect.width(), rect.y1 - (v.pos.y - b.y) / b.height * rect.height()};
    Vec2 s = toScreen(m, local);
    vertices_.push_back({{s.x, s.y}, sdlColor(times(v.color, tint)), {0.5f, 0.5f}});
  }
  SDL_RenderGeometry(renderer_, white_, vertices_.data(), int(vertices_.size()), nullptr, 0);
}

void Renderer::splitForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double maxArea,
                                int depth) {
  float x0 = std::min({a.position.x, b.position.x, c.position.x}), x1 = std::max({a.position.x, b.position.x, c.position.x});
  float y0 = std::min({a.position.y, b.position.y, c.position.y}), y1 = std::max({a.position.y, b.position.y, c.position.y});
  if (x1 < clip_.x || y1 < clip_.y || x0 > clip_.x + clip_.w || y0 > clip_.y + clip_.h) return;  // shows nowhere
  double area2 = std::fabs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                           double(c.position.x - a.position.x) * (b.position.y - a.position.y));
  if (area2 <= maxArea) {
    split_.insert(split_.end(), {a, b, c});
    return;
  }
  if (depth >= 24) return;  // absurdly large even in pieces: leave it out rather than crash
  // Halve the longest edge.
  auto len = [](const SDL_Vertex& p, const SDL_Vertex& q) {
    float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
    return dx * dx + dy * dy;
  };
  auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
    SDL_Vertex m = p;
    m.position = {(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f};
    m.tex_coord = {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f};
    return m;
  };
  float ab = len(a, b), bc = len(b, c), ca = len(c, a);
  if (ab >= bc && ab >= ca) {
    SDL_Vertex m = mid(a, b);
    splitForSoftware(a, m, c, maxArea, depth + 1);
    splitForSoftware(m, b, c, maxArea, depth + 1);
  } else if (bc >= ca) {
    SDL_Vertex m = mid(b, c);
    splitForSoftware(a, b, m, maxArea, depth + 1);
    splitForSoftware(a, m, c, maxArea, depth + 1);
  } else {
    SDL_Vertex m = mid(c, a);
    splitForSoftware(a, b, m, maxArea, depth + 1);
    splitForSoftware(m, b, c, maxArea, depth + 1);
  }
}

void Renderer::drawText(const SceneObject& o, const std::string& text, float fontSize, bool bold, TextAlign align,
                        Color color, bool wrap, bool caret) {
  if ((text.empty() && !caret) || !(fontSize > 0) || color.a <= 0 || !fonts_) return;
  Affine m = o.worldMatrix();
  // Lay text out in a square pixel grid at the object's larger axis scale; the world
  // matrix then squashes, mirrors or turns the finished quad.
  float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)) * camera_->pixelsPerUnit();
  if (!(scale > 0)) return;
  int px = int(std::lround(std::min(fontSize * scale, float(kMaxFontPixels))));
  if (px < 1) return;
  LocalRect r = objectRect(o);
  int wrapPx = wrap && r.width() > 0 ? int(r.width() * scale) : 0;

  TextCache::Texture t = texts_.get(text, px, bold, align, wrapPx);
  float w = t.width / scale, h = t.height / scale;
  float left = align == TextAlign::Left ? r.x0 : align == TextAlign::Right ? r.x1 - w : (r.x0 + r.x1 - w) * 0.5f;
  float cy = (r.y0 + r.y1) * 0.5f;
  auto quad = [&](SDL_Texture* tex, float x0, float y0, float x1, float y1) {
    drawQuad(m, {{x0, y0, x1, y1}, {}}, tex, color);
  };

  if (!caret) {
    if (t.texture) quad(t.texture, left, cy - h * 0.5f, left + w, cy + h * 0.5f);
    return;
  }
  // Caret: a thin bar just after the text (where the text would start when empty).
  float x = text.empty() ? (align == TextAlign::Left ? r.x0 : align == TextAlign::Right ? r.x1 : (r.x0 + r.x1) * 0.5f)
                         : left + w;
  float ch = texts_.lineHeight(px, bold) / scale;
  float cw = std::max(2.0f, px * 0.07f) / scale;
  x += 1.0f / scale;
  quad(nullptr, x, cy - ch * 0.5f, x + cw, cy + ch * 0.5f);
}

void Renderer::drawOverlay(const std::vector<std::string>& lines) {
  const Camera& cam = *camera_;
  int px = std::max(10, int(std::lround(cam.screenHeight * 0.022f)));
  int pad = px / 2, lineGap = px / 4;
  std::vector<TextCache::Texture> rendered;
  int w = 0, h = 0;
  for (auto& l : lines) {
    rendered.push_back(texts_.get(l.empty() ? " " : l, px, false, TextAlign::Left, 0));
    w = std::max(w, rendered.back().width);
    h += rendered.back().height + lineGap;
  }
  SDL_Rect box{int(cam.offsetX) + pad, int(cam.offsetY) + pad, w + 2 * pad, h + 2 * pad - lineGap};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 200);
  SDL_RenderFillRect(renderer_, &box);
  int y = box.y + pad;
  for (auto& t : rendered) {
    if (t.texture) {
      SDL_Rect dst{box.x + pad, y, t.width, t.height};
      SDL_SetTextureColorMod(t.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(t.texture, 255);
      SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
    }
    y += t.height + lineGap;
  }
}

}  // namespace kh
