/*
 * Chooses a regular and a bold font file, from an override or from candidate lists, then serves
 * faces of them at requested pixel sizes from a small recently-used cache. The paths found go to
 * open(), which proves that both files load before face() relies on them. The cache keeps
 * ownership of the pointers face() returns: they last until eviction, another successful open() or
 * destruction.
 */
#include "platform/render/font.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kh {

namespace {

constexpr size_t kMaxFaces = 24;

// Only proves that the file can be opened; whether it holds a usable font shows up later, in
// Fonts::open().
bool readable(const std::string& path) {
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

std::string firstReadable(const std::vector<std::string>& candidates) {
  for (auto& c : candidates)
    if (readable(c)) return c;
  return {};
}

const std::vector<std::string>& defaultRegular() {
  static const std::vector<std::string> list = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
      "/system/fonts/Roboto-Regular.ttf",
      "/Library/Fonts/Arial.ttf",
      "C:/Windows/Fonts/arial.ttf",
  };
  return list;
}

const std::vector<std::string>& defaultBold() {
  static const std::vector<std::string> list = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
      "/system/fonts/Roboto-Bold.ttf",
      "/Library/Fonts/Arial Bold.ttf",
      "C:/Windows/Fonts/arialbd.ttf",
  };
  return list;
}

}  // namespace

std::string findFonts(FontPaths& out, const char* envFont, const std::vector<std::string>& regularCandidates,
                      const std::vector<std::string>& boldCandidates) {
  // Cleared first, so both error returns leave the paths empty rather than stale.
  out = {};
  // A variable that is set but empty counts as unset.
  if (envFont && *envFont) {
    // An explicit choice that does not work is an error, not a silent fallback.
    if (!readable(envFont)) return std::string("KEYHOLE_FONT names a font file that cannot be read: ") + envFont;
    out.regular = out.bold = envFont;
    return {};
  }
  out.regular = firstReadable(regularCandidates);
  if (out.regular.empty()) {
    std::string msg = "No font found. Install fonts-dejavu-core or set KEYHOLE_FONT to a .ttf file. Looked in:";
    for (auto& c : regularCandidates) msg += "\n  " + c;
    return msg;
  }
  out.bold = firstReadable(boldCandidates);
  if (out.bold.empty()) out.bold = out.regular;
  return {};
}

std::string findFonts(FontPaths& out) {
  return findFonts(out, std::getenv("KEYHOLE_FONT"), defaultRegular(), defaultBold());
}

Fonts::~Fonts() { close(); }

// Leaves paths_ alone, so isOpen() does not change here; nulling the spares keeps a second call
// from closing them twice.
void Fonts::close() {
  for (auto& f : faces_) TTF_CloseFont(f.font);
  faces_.clear();
  for (TTF_Font*& f : spare_) {
    if (f) TTF_CloseFont(f);
    f = nullptr;
  }
}

std::string Fonts::open(const FontPaths& paths) {
  // Held locally until both files have opened: a failure returns with the earlier faces and paths
  // still in use.
  TTF_Font* opened[2] = {nullptr, nullptr};
  for (int bold = 0; bold < 2; ++bold) {
    const std::string& file = bold ? paths.bold : paths.regular;
    opened[bold] = TTF_OpenFont(file.c_str(), 16);
    if (!opened[bold]) {
      if (opened[0]) TTF_CloseFont(opened[0]);
      return "Cannot open font " + file + ": " + TTF_GetError();
    }
  }
  close();
  // Kept, so the first face of each is these, sized, rather than the file opened again.
  spare_[0] = opened[0];
  spare_[1] = opened[1];
  paths_ = paths;
  return {};
}

TTF_Font* Fonts::face(int pixelSize, bool bold) {
  if (!isOpen() || pixelSize <= 0) return nullptr;
  for (auto it = faces_.begin(); it != faces_.end(); ++it) {
    if (it->size == pixelSize && it->bold == bold) {
      // Moves the node without copying it, so the iterator stays valid for the return.
      faces_.splice(faces_.begin(), faces_, it);
      return it->font;
    }
  }
  TTF_Font* f = nullptr;
  // The exchange empties the slot, leaving the list as sole owner. The first face(32, true)
  // resizes the bold spare from 16 to 32; a later face(48, true) opens the file again.
  if (TTF_Font*& spare = spare_[bold ? 1 : 0]; spare && TTF_SetFontSize(spare, pixelSize) == 0) f = std::exchange(spare, nullptr);
  if (!f) f = TTF_OpenFont((bold ? paths_.bold : paths_.regular).c_str(), pixelSize);
  if (!f) return nullptr;
  faces_.push_front({pixelSize, bold, f});
  // The new face is at the front, so the 25th entry pushes out the least recently used one, never
  // the face being returned.
  if (faces_.size() > kMaxFaces) {
    TTF_CloseFont(faces_.back().font);
    faces_.pop_back();
  }
  return f;
}

}  // namespace kh
