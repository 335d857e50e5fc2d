// Fonts: finding the TTF files at start-up and opening faces at the pixel sizes drawn.
//
// Rules for callers:
// - findFonts() looks at KEYHOLE_FONT, then DejaVu in its Debian place, then a short
//   list of common paths. No font is an error text for the caller to print and exit on.
// - TTF_Init() must have run before Fonts::open(); Fonts closes its faces before
//   TTF_Quit() is called, so destroy it first.
#pragma once
#include <list>
#include <string>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace kh {

struct FontPaths {
  std::string regular;
  std::string bold;  // the regular file when no bold face was found
};

// Finds the font files; returns an error text (empty on success).
std::string findFonts(FontPaths& out);
// The same search with the environment value and candidate lists given (for tests).
std::string findFonts(FontPaths& out, const char* envFont, const std::vector<std::string>& regularCandidates,
                      const std::vector<std::string>& boldCandidates);

class Fonts {
 public:
  Fonts() = default;
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Opens both files as fonts (kept for the first face of each); returns an error text
  // (empty on success).
  std::string open(const FontPaths& paths);
  bool isOpen() const { return !paths_.regular.empty(); }
  // A face at a pixel size (the em height), or null when no font is open or it failed.
  TTF_Font* face(int pixelSize, bool bold);

 private:
  struct Face {
    int size;
    bool bold;
    TTF_Font* font;
  };
  void close();

  FontPaths paths_;
  TTF_Font* spare_[2] = {nullptr, nullptr};  // regular and bold as open() opened them, until first used
  std::list<Face> faces_;  // most recently used first; bounded so size tweens do not pile up faces
};

}  // namespace kh
