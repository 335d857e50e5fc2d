// A sprite as the content library knows it: where its file is and its native size.
// Sprites live for the whole run in the library, so a SpriteRef never dangles.
#pragma once
#include <string>

#include "platform/core/math.h"

namespace kh {

struct Sprite {
  std::string name;          // the file's base name, "DoorOpen"
  std::string resourcePath;  // "Shell/DoorOpen"
  std::string file;          // full path of the .svg or .png; empty when missing
  Vec2 nativeSize{100, 100};
  bool isSvg = false;
  bool missing = false;      // drawn as a visible placeholder
};
using SpriteRef = const Sprite*;

}  // namespace kh
