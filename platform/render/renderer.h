// Draws a Scene into an SDL_Renderer through the scene's camera.
//
// The shown tree is drawn in tree order (a parent, then its children in child order).
// Per object: its image (sprite tinted by colour, or a solid rectangle of the colour;
// fill amount and preserve-aspect honoured; controls that are not interactable dimmed,
// a pressed button darker), then its input field's text (or grey placeholder) and caret,
// then its text label. A scroll view clips its children to its screen rectangle.
// Everything goes through the object's world matrix: unturned rectangles (mirrored or
// not) as exact rectangle copies, turned or sheared ones and radial fills as triangles,
// so rotation, mirroring and squash are exact. A full-screen gradient background goes as
// coloured triangles (SpriteCache::backdrop) rather than a raster of the screen (on the
// software back end, whose triangles are slow, as a raster of those triangles). Solid
// colours are drawn with a white texture, so that a frame uses a single pipeline (a
// software GL compiles one for each kind on first use, which is felt at start-up).
// Outside the game's 9:16 frame the window is black. The control with the key focus gets a
// ring drawn over everything.
//
// Rules for callers: fit scene.camera() to the output size before draw(); present
// afterwards yourself. The Renderer must be destroyed before its SDL_Renderer.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/image_mesh.h"
#include "platform/render/sprite_cache.h"
#include "platform/render/text_cache.h"
#include "platform/scene/scene.h"

namespace kh {

class Renderer {
 public:
  // How much a control that is not interactable, or a pressed button, is darkened.
  static constexpr float kDisabledShade = 0.55f, kDisabledAlpha = 0.8f;
  static constexpr float kPressedShade = 0.8f;
  static constexpr Color kPlaceholderGrey{0.5f, 0.5f, 0.5f, 1};

  struct Options {
    bool caretVisible = true;                          // the blink phase of a focused field's caret
    const std::vector<std::string>* overlay = nullptr;  // lines drawn in a box on top (desktop help)
  };

  // fonts may be null: texts are then skipped.
  Renderer(SDL_Renderer* renderer, Fonts* fonts);
  ~Renderer();

  void draw(Scene& scene, const Options& options);
  void draw(Scene& scene) { draw(scene, Options{}); }

  SpriteCache& sprites() { return sprites_; }
  TextCache& texts() { return texts_; }

 private:
  void drawObject(const SceneObject& o, const SDL_Rect& clip);
  void drawImage(const SceneObject& o, const Image& img);
  static LocalRect imageRect(const SceneObject& o, const Image& img);  // fitted to the sprite's aspect if asked
  // Maps the texture coordinates of the quad and of mesh_ into the part of the sprite shown.
  void showPart(const Sprite& sprite, const ImagePart& part, QuadPart& quad, bool mesh);
  Vec2 drawnPixels(const Affine& m, const LocalRect& rect) const;      // the rectangle's size on screen
  // Every picture the shown objects draw, and the raster width each is drawn at.
  void gatherPictures(const SceneObject& o, std::vector<SpriteRaster>& out) const;
  void drawText(const SceneObject& o, const std::string& text, float fontSize, bool bold, TextAlign align,
                Color color, bool wrap, bool caret);
  void drawOverlay(const std::vector<std::string>& lines);
  void drawFocusRing(const SceneObject& o);
  void drawQuad(const Affine& m, const QuadPart& q, SDL_Texture* texture, Color color);
  void drawMesh(const Affine& m, const std::vector<MeshVertex>& mesh, SDL_Texture* texture, Color color);
  // Cuts a copy far larger than the clip down to the texels that show; false when none do.
  bool cutToClip(SDL_Rect& src, SDL_FRect& dst, int flip) const;
  void drawBackdrop(const Affine& m, const LocalRect& rect, const Backdrop& backdrop, Color tint);
  void splitForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double maxArea, int depth);
  Vec2 toScreen(const Affine& m, Vec2 local) const;
  SDL_Rect screenBounds(const SceneObject& o) const;
  void setClip(const SDL_Rect& r);

  SDL_Renderer* renderer_;
  Fonts* fonts_;
  SpriteCache sprites_;
  TextCache texts_;
  SDL_Texture* white_ = nullptr;  // one white pixel: solid colours and backdrops
  const Camera* camera_ = nullptr;
  Options options_;
  bool software_ = false;  // SDL's software back end: big textured triangles must be split
  SDL_Rect clip_{};
  std::vector<SDL_Vertex> split_;
  std::vector<MeshVertex> mesh_;      // reused between draws
  std::vector<SDL_Vertex> vertices_;
  std::vector<SpriteRaster> pictures_;  // reused between draws
};

}  // namespace kh
