/*
 * Works out the native size of an SVG or PNG from the first bytes of the file. The two read
 * functions load a limited head and pass it to the matching text or byte parser, which can also be
 * called directly. Both parsers finish in checked(), so one size limit covers both formats. A
 * failure gives no value, plus a short reason when the caller passed a string for it.
 */
#include "platform/content/sprite_header.h"

#include <charconv>
#include <cmath>

#include "platform/core/file_read.h"
#include "platform/core/float_chars.h"

namespace kh {

namespace {

constexpr float kMaxSide = 16384;  // larger than any sprite the game draws; beyond it the header is taken as bad

// An empty result can mean a failed read or an empty file. Only the first sets *problem, and the
// callers tell them apart by that, so the string should be empty on entry.
std::string readHead(const std::filesystem::path& file, size_t limit, std::string* problem) {
  std::string head;
  if (readFileHead(file, limit, head) != ReadStatus::Ok) {
    if (problem) *problem = "cannot open the file";
    return {};
  }
  return head;
}

// The comma counts as space so that a viewBox written "0,0,24,24" splits like "0 0 24 24".
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// A plain length: a number with no unit or "px". Other units (%, em, mm) give none.
std::optional<float> parseLength(std::string_view v) {
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  float f = 0;
  auto [end, ec] = kh::fromChars(v.data(), v.data() + v.size(), f);
  // The number must use up the whole text: "24px" has lost its unit and gives 24, while "50%"
  // leaves the "%" over and gives none.
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(f)) return std::nullopt;
  return f;
}

std::optional<Vec2> checked(float w, float h, std::string* problem) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too. A side of
  // exactly kMaxSide is still allowed.
  if (!(w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide)) {
    if (problem) *problem = "size out of range";
    return std::nullopt;
  }
  return Vec2{w, h};
}

}  // namespace

std::optional<Vec2> svgSizeFromText(std::string_view text, std::string* problem) {
  // The root element: the first "<svg" followed by a space or the end of the tag.
  size_t at = 0;
  for (;;) {
    at = text.find("<svg", at);
    if (at == std::string_view::npos) {
      if (problem) *problem = "no <svg> element";
      return std::nullopt;
    }
    // Guards against longer names that merely begin with "<svg". When the text ends right after
    // the match, the zero byte makes the search go on and fail.
    char next = at + 4 < text.size() ? text[at + 4] : '\0';
    if (isSpace(next) || next == '>' || next == '/') break;
    at += 4;
  }
  size_t end = text.find('>', at);
  if (end == std::string_view::npos) {
    if (problem) *problem = "the <svg> element is not closed";
    return std::nullopt;
  }
  std::string_view tag = text.substr(at + 4, end - at - 4);
  std::optional<float> width, height;
  std::optional<Vec2> box;
  // Attributes: name="value" or name='value'.
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && isSpace(tag[i])) ++i;
    size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && !isSpace(tag[i])) ++i;
    std::string_view name = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') {
      if (i == nameStart) ++i;  // a stray character: step over it
      continue;
    }
    ++i;
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    char quote = tag[i++];
    size_t valueEnd = tag.find(quote, i);
    if (valueEnd == std::string_view::npos) break;
    std::string_view value = tag.substr(i, valueEnd - i);
    i = valueEnd + 1;
    // Names are compared whole, so "stroke-width" is not taken for the width. If a name is
    // repeated, the later value replaces the earlier one.
    if (name == "width") {
      width = parseLength(value);
    } else if (name == "height") {
      height = parseLength(value);
    } else if (name == "viewBox") {
      float v[4];
      int n = 0;
      size_t k = 0;
      while (n < 4 && k < value.size()) {
        while (k < value.size() && isSpace(value[k])) ++k;
        size_t s = k;
        while (k < value.size() && !isSpace(value[k])) ++k;
        std::optional<float> f = parseLength(value.substr(s, k - s));
        if (!f) break;
        v[n++] = *f;
      }
      // The last two of the four numbers are the width and height: "0 0 24 12" gives 24 by 12.
      // With fewer than four readable numbers there is no box.
      if (n == 4) box = Vec2{v[2], v[3]};
    }
  }
  // Explicit sides win over the viewBox. A side in another unit, such as "100%", was read as none,
  // so it falls through to the box.
  if (width && height) return checked(*width, *height, problem);
  // With a 24 by 12 box, width 48 alone gives a height of 48 * 12 / 24 = 24. The tests for a
  // positive side prevent division by zero; such a box goes on to checked(), which refuses it.
  if (box) {
    // One given side keeps the box's aspect.
    if (width && box->x > 0) return checked(*width, *width * box->y / box->x, problem);
    if (height && box->y > 0) return checked(*height * box->x / box->y, *height, problem);
    return checked(box->x, box->y, problem);
  }
  if (problem) *problem = "no width, height or viewBox on the <svg> element";
  return std::nullopt;
}

std::optional<Vec2> pngSizeFromBytes(std::string_view b, std::string* problem) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  // The length test comes first because everything below reads fixed positions: signature at 0,
  // chunk type at 12, width at 16 and height at 20, ending at byte 24.
  if (b.size() < 24 || b.substr(0, 8) != std::string_view(kSignature, 8) || b.substr(12, 4) != "IHDR") {
    if (problem) *problem = "not a PNG file";
    return std::nullopt;
  }
  auto be32 = [&](size_t at) {
    // PNG stores integers with the high byte first, so 00 00 01 00 is 256. The cast to uint8_t
    // comes before widening, since a signed char of 0x80 or more would otherwise fill the upper
    // bits with ones.
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
  };
  return checked(static_cast<float>(be32(16)), static_cast<float>(be32(20)), problem);
}

std::optional<Vec2> readSvgSize(const std::filesystem::path& file, std::string* problem) {
  // The root element sits near the top; a prolog and comments rarely pass a few kilobytes.
  std::string head = readHead(file, 16384, problem);
  if (head.empty()) {
    if (problem && problem->empty()) *problem = "empty file";
    return std::nullopt;
  }
  return svgSizeFromText(head, problem);
}

std::optional<Vec2> readPngSize(const std::filesystem::path& file, std::string* problem) {
  std::string head = readHead(file, 24, problem);
  if (head.empty() && problem && problem->empty()) *problem = "empty file";
  return pngSizeFromBytes(head, problem);
}

}  // namespace kh
