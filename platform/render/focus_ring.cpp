// The focus ring: a bright band with a dark edge round the control that the keyboard or a
// gamepad has, so it reads on light and dark rooms alike. Clipped to the scroll views
// the control sits in, as the control itself is.
#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"

namespace kh {

namespace {

void fillFrame(SDL_Renderer* r, SDL_Rect box, int width) {
  SDL_Rect bars[4] = {{box.x, box.y, box.w, width},
                      {box.x, box.y + box.h - width, box.w, width},
                      {box.x, box.y + width, width, box.h - 2 * width},
                      {box.x + box.w - width, box.y + width, width, box.h - 2 * width}};
  SDL_RenderFillRects(r, bars, 4);
}

// The box shrunk to lie inside `area`, `margin` pixels clear of its edges.
SDL_Rect insideOf(SDL_Rect box, SDL_Rect area, int margin) {
  const int x0 = std::max(box.x, area.x + margin), y0 = std::max(box.y, area.y + margin);
  const int x1 = std::min(box.x + box.w, area.x + area.w - margin), y1 = std::min(box.y + box.h, area.y + area.h - margin);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void Renderer::drawFocusRing(const SceneObject& o) {
  SDL_Rect clip = clip_;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) {
    if (!p->scrollView() || p->size().x == 0 || p->size().y == 0) continue;
    SDL_Rect view = screenBounds(*p);
    if (!SDL_IntersectRect(&clip, &view, &clip)) return;  // scrolled out of sight
  }
  SDL_RenderSetClipRect(renderer_, &clip);
  const int band = std::max(3, int(std::lround(camera_->screenHeight * 0.005f)));
  const int gap = band;
  SDL_Rect box = screenBounds(o);
  box = {box.x - gap - band, box.y - gap - band, box.w + 2 * (gap + band), box.h + 2 * (gap + band)};
  box = insideOf(box, clip_, 2);  // a control at the edge keeps its whole ring in view
  SDL_Rect edge{box.x - 2, box.y - 2, box.w + 4, box.h + 4};
  SDL_SetRenderDrawColor(renderer_, 20, 24, 28, 230);
  fillFrame(renderer_, edge, band + 4);
  SDL_SetRenderDrawColor(renderer_, 255, 206, 48, 255);
  fillFrame(renderer_, box, band);
  SDL_RenderSetClipRect(renderer_, &clip_);
}

}  // namespace kh
