// The main camera: orthographic, centred on the world origin, seeing `worldHeight`
// units of height. The screen keeps the game's 9:16 portrait frame; a wider or taller
// window letterboxes it, so world x spans worldHeight * 9 / 16.
#pragma once
#include "platform/core/math.h"

namespace kh {

class Camera {
 public:
  static constexpr float kAspect = 9.0f / 16.0f;
  float worldHeight = 10.0f;
  // Pixel size of the game's frame and where it sits in the window (letterbox offset).
  float screenWidth = 720, screenHeight = 1280;
  float offsetX = 0, offsetY = 0;

  float worldWidth() const { return worldHeight * kAspect; }
  float pixelsPerUnit() const { return screenHeight / worldHeight; }
  Vec2 screenToWorld(Vec2 s) const {
    float ppu = pixelsPerUnit();
    return {(s.x - offsetX - screenWidth * 0.5f) / ppu, (screenHeight * 0.5f - (s.y - offsetY)) / ppu};
  }
  Vec2 worldToScreen(Vec2 w) const {
    float ppu = pixelsPerUnit();
    return {w.x * ppu + screenWidth * 0.5f + offsetX, screenHeight * 0.5f - w.y * ppu + offsetY};
  }
  // Fits the 9:16 frame into a window of the given pixel size.
  void fitWindow(float w, float h) {
    if (w / h > kAspect) {
      screenHeight = h;
      screenWidth = h * kAspect;
    } else {
      screenWidth = w;
      screenHeight = w / kAspect;
    }
    offsetX = (w - screenWidth) * 0.5f;
    offsetY = (h - screenHeight) * 0.5f;
  }
};

}  // namespace kh
