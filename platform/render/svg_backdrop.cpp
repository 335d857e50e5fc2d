/*
 * Turns the text of a plain SVG background into a list of coloured triangles, or gives nullopt as
 * soon as it meets something the triangles could not reproduce. readBackdrop loads and checks a
 * file, then parseBackdrop walks its tags once, keeping a stack of inherited styles, the gradients
 * by id and the gradient still open. Builder appends shapes in document order, which is also the
 * paint order, since later triangles blend over earlier ones. With a single pass, a gradient has
 * to be closed before a rect refers to it. The first shape drawn must be a rect whose gradient
 * covers the whole picture.
 */
#include "platform/render/svg_backdrop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/content/svg_check.h"
#include "platform/core/file_read.h"
#include "platform/core/float_chars.h"

namespace kh {

namespace {

constexpr int kCircleSegments = 64;  // smooth at any screen size a background is drawn at
constexpr int kRadialRays = 64;
// Beyond these the picture is no plain background; the rasteriser may take it.
constexpr size_t kMaxStops = 64;
constexpr size_t kMaxVertices = 200000;

// Views into the SVG text, valid only as long as that text. The value excludes its quotes and is
// not trimmed.
struct Attr {
  std::string_view name, value;
};

struct Tag {
  std::string_view name;
  bool closing = false, selfClosing = false;
  std::vector<Attr> attrs;
  // With a repeated attribute the first one wins. The pointer goes into attrs, so it is dead once
  // nextTag reads the next tag into the same object.
  const std::string_view* find(std::string_view n) const {
    for (auto& a : attrs)
      if (a.name == n) return &a.value;
    return nullptr;
  }
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The next element tag from pos, skipping text, comments and declarations; false at the
// end or on markup it cannot read.
bool nextTag(std::string_view s, size_t& pos, Tag& tag, bool& bad) {
  // Both ends of the loop return false: `bad` is set for broken markup and left alone at a clean
  // end of text, so the caller has to test it afterwards.
  for (;;) {
    size_t lt = s.find('<', pos);
    if (lt == std::string_view::npos) return false;
    // Tested before "<!" below, which also matches a comment's start and would end the skip at the
    // first '>' inside the comment.
    if (s.compare(lt, 4, "<!--") == 0) {
      size_t end = s.find("-->", lt + 4);
      if (end == std::string_view::npos) return bad = true, false;
      pos = end + 3;
      continue;
    }
    if (s.compare(lt, 2, "<?") == 0 || s.compare(lt, 2, "<!") == 0) {
      size_t end = s.find('>', lt);
      if (end == std::string_view::npos) return bad = true, false;
      pos = end + 1;
      continue;
    }
    size_t i = lt + 1;
    // Clears the attributes and flags of the previous tag, since callers reuse one Tag.
    tag = Tag();
    if (i < s.size() && s[i] == '/') tag.closing = true, ++i;
    size_t nameStart = i;
    while (i < s.size() && !isSpace(s[i]) && s[i] != '>' && s[i] != '/') ++i;
    tag.name = s.substr(nameStart, i - nameStart);
    for (;;) {
      while (i < s.size() && isSpace(s[i])) ++i;
      if (i >= s.size()) return bad = true, false;
      if (s[i] == '>') break;
      // The slash only sets the flag; the loop goes on to find the '>' that ends the tag.
      if (s[i] == '/') {
        tag.selfClosing = true;
        ++i;
        continue;
      }
      // An attribute must have a quoted value: in <rect hidden> the name stops at '>', no '='
      // follows, and the markup is reported as bad.
      size_t an = i;
      while (i < s.size() && s[i] != '=' && !isSpace(s[i]) && s[i] != '>') ++i;
      std::string_view name = s.substr(an, i - an);
      while (i < s.size() && isSpace(s[i])) ++i;
      if (i >= s.size() || s[i] != '=') return bad = true, false;
      ++i;
      while (i < s.size() && isSpace(s[i])) ++i;
      if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return bad = true, false;
      // Searching for the same quote character lets the value hold the other kind, and also '>' or
      // '/', without ending the tag.
      char q = s[i++];
      size_t end = s.find(q, i);
      if (end == std::string_view::npos) return bad = true, false;
      tag.attrs.push_back({name, s.substr(i, end - i)});
      i = end + 1;
    }
    pos = i + 1;
    return true;
  }
}

std::string_view trim(std::string_view v) {
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  return v;
}

// A number, with "px" allowed, or a percentage as a fraction when `percent` is given.
bool number(std::string_view v, float& out, bool* percent = nullptr) {
  // "12px" gives 12. "50%" gives 0.5 with *percent set, and is refused when the caller passed no
  // `percent`. Anything left over after the number, as in "12em", is refused too.
  v = trim(v);
  if (percent) *percent = false;
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  bool pc = !v.empty() && v.back() == '%';
  if (pc) {
    if (!percent) return false;
    v.remove_suffix(1);
  }
  auto [p, ec] = kh::fromChars(v.data(), v.data() + v.size(), out);
  if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(out)) return false;
  if (pc) out /= 100, *percent = true;
  return true;
}

// Colours come out opaque, with channels in 0..1; `out` is written only on success. Other named
// colours and rgb() are refused.
bool hexColor(std::string_view v, Color& out) {
  v = trim(v);
  if (v == "white") return out = {1, 1, 1, 1}, true;
  if (v == "black") return out = {0, 0, 0, 1}, true;
  if (v.empty() || v[0] != '#' || (v.size() != 4 && v.size() != 7)) return false;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  int ch[3];
  for (int k = 0; k < 3; ++k) {
    // The short form uses each digit twice: in "#f80" the 8 becomes 8 * 16 + 8 = 136, the same as
    // "#ff8800".
    int hi = v.size() == 4 ? hex(v[1 + k]) : hex(v[1 + 2 * k]);
    int lo = v.size() == 4 ? hi : hex(v[2 + 2 * k]);
    if (hi < 0 || lo < 0) return false;
    ch[k] = hi * 16 + lo;
  }
  out = {ch[0] / 255.0f, ch[1] / 255.0f, ch[2] / 255.0f, 1};
  return true;
}

struct Stop {
  float offset;
  Color color;
};

// The defaults are the ones SVG gives for missing attributes, so parseBackdrop overwrites only
// what the tag states. Unless userSpace is set, coordinates are fractions of the painted rect.
struct Gradient {
  bool radial = false;
  bool userSpace = false;
  float x1 = 0, y1 = 0, x2 = 1, y2 = 0;  // linear
  float cx = 0.5f, cy = 0.5f, r = 0.5f;  // radial
  std::vector<Stop> stops;

  // Needs at least one stop, and offsets that never decrease; parseBackdrop sees to both. Outside
  // the stops the end colours continue. With stops at 0.2 and 0.6, t = 0.3 gives u = 0.25, a
  // quarter of the way to the second colour.
  Color at(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops.front().offset) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
      if (t <= stops[i].offset) {
        const Stop &a = stops[i - 1], &b = stops[i];
        float span = b.offset - a.offset, u = span > 0 ? (t - a.offset) / span : 1;
        return {a.color.r + (b.color.r - a.color.r) * u, a.color.g + (b.color.g - a.color.g) * u,
                a.color.b + (b.color.b - a.color.b) * u, a.color.a + (b.color.a - a.color.a) * u};
      }
    }
    return stops.back().color;
  }
};

struct Paint {
  enum Kind { None, Solid, Url } kind = Solid;
  Color color{0, 0, 0, 1};  // SVG's default fill is black
  std::string id;
};

bool parsePaint(std::string_view v, Paint& out) {
  v = trim(v);
  if (v == "none") return out = {Paint::None, {}, {}}, true;
  if (v.size() > 6 && v.substr(0, 5) == "url(#" && v.back() == ')') {
    // Drops "url(#" and ")", six characters in all: "url(#sky)" has nine, so three are kept,
    // "sky".
    out = {Paint::Url, {}, std::string(v.substr(5, v.size() - 6))};
    return true;
  }
  Color c;
  if (!hexColor(v, c)) return false;
  out = {Paint::Solid, c, {}};
  return true;
}

struct Style {
  Paint fill;
  float opacity = 1;  // opacity and fill-opacity, multiplied down the groups
};

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Collects triangles in the picture's own units. The box in `out` must be set before inside() is
// asked about a shape. When linearRect or radialRect returns false the caller gives up the whole
// picture.
class Builder {
 public:
  Backdrop out;
  bool first = true;  // the next shape must be the covering gradient

  void triangle(Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc) {
    out.triangles.push_back({a, ca});
    out.triangles.push_back({b, cb});
    out.triangles.push_back({c, cc});
  }
  // The corners must go round the outline in order, because the split runs along the diagonal from
  // a to c.
  void quad(Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc, Vec2 d, Color cd) {
    triangle(a, ca, b, cb, c, cc);
    triangle(a, ca, c, cc, d, cd);
  }
  // The small tolerance keeps float rounding in x + width from rejecting a shape that ends exactly
  // on the picture's edge.
  bool inside(float x0, float y0, float x1, float y1) const {
    constexpr float e = 0.01f;
    return x0 >= out.x - e && y0 >= out.y - e && x1 <= out.x + out.width + e && y1 <= out.y + out.height + e;
  }

  void solidRect(float x0, float y0, float x1, float y1, Color c) {
    quad({x0, y0}, c, {x1, y0}, c, {x1, y1}, c, {x0, y1}, c);
  }

  bool linearRect(float x0, float y0, float x1, float y1, const Gradient& g, float alpha) {
    float w = x1 - x0, h = y1 - y0;
    // Fractions become positions in the rect: with x0 = 100 and w = 200, an x1 of 0.25 lands at
    // 150.
    Vec2 p1 = g.userSpace ? Vec2{g.x1, g.y1} : Vec2{x0 + g.x1 * w, y0 + g.y1 * h};
    Vec2 p2 = g.userSpace ? Vec2{g.x2, g.y2} : Vec2{x0 + g.x2 * w, y0 + g.y2 * h};
    bool vertical = std::fabs(p1.x - p2.x) < 1e-4f, horizontal = std::fabs(p1.y - p2.y) < 1e-4f;
    // Both ends coincide, so there is no direction to follow. SVG paints the last stop's colour
    // here, and returning early also avoids dividing by zero in `color` below.
    if (vertical && horizontal) {
      solidRect(x0, y0, x1, y1, withAlpha(g.stops.back().color, alpha));
      return true;
    }
    if (!vertical && !horizontal) return false;  // a slanted gradient: left to the rasteriser
    // Bands between the stops along the gradient's axis; colours are linear within each.
    float a0 = vertical ? y0 : x0, a1 = vertical ? y1 : x1;
    float from = vertical ? p1.y : p1.x, to = vertical ? p2.y : p2.x;
    // For a rect from 0 to 100 and a gradient of the same span with stops at 0, 0.3 and 1, the
    // cuts are 0, 30 and 100: two bands. Stops on or beyond the rect's edges add no cut.
    std::vector<float> cuts{a0, a1};
    for (const Stop& s : g.stops) {
      float at = from + s.offset * (to - from);
      if (at > a0 && at < a1) cuts.push_back(at);
    }
    std::sort(cuts.begin(), cuts.end());
    // Also right for a gradient that runs backwards: from 100 to 0, position 25 gives (25 - 100) /
    // (0 - 100) = 0.75.
    auto color = [&](float at) { return withAlpha(g.at((at - from) / (to - from)), alpha); };
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
      float s0 = cuts[i], s1 = cuts[i + 1];
      // Stops at the same place give equal cuts, and so a band of no size.
      if (s1 - s0 <= 0) continue;
      Color c0 = color(s0), c1 = color(s1);
      if (vertical) quad({x0, s0}, c0, {x1, s0}, c0, {x1, s1}, c1, {x0, s1}, c1);
      else quad({s0, y0}, c0, {s1, y0}, c1, {s1, y1}, c1, {s0, y1}, c0);
    }
    return true;
  }

  bool radialRect(float x0, float y0, float x1, float y1, const Gradient& g, float alpha) {
    float w = x1 - x0, h = y1 - y0;
    Vec2 c = g.userSpace ? Vec2{g.cx, g.cy} : Vec2{x0 + g.cx * w, y0 + g.cy * h};
    // In bounding-box units the circle stretches with the rect: r = 0.5 on a 200 by 100 rect gives
    // radii 100 and 50, an ellipse.
    float rx = g.userSpace ? g.r : g.r * w, ry = g.userSpace ? g.r : g.r * h;
    if (!(rx > 0 && ry > 0)) {
      solidRect(x0, y0, x1, y1, withAlpha(g.stops.back().color, alpha));
      return true;
    }
    if (!(c.x > x0 && c.x < x1 && c.y > y0 && c.y < y1)) return false;  // centre outside: rasterise
    // Rays from the centre, through the corners too so every piece ends on one side of the
    // rectangle; along a ray the colour is exact at each stop and linear between.
    std::vector<float> angles;
    for (int k = 0; k < kRadialRays; ++k) angles.push_back(float(2 * kPi * k / kRadialRays));
    for (Vec2 corner : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}) {
      // Dividing by the radii gives the angle that dir() turns back into a ray through the corner.
      // The plain geometric angle would miss the corner whenever rx and ry differ.
      float a = std::atan2((corner.y - c.y) / ry, (corner.x - c.x) / rx);
      // atan2 returns negative angles for half the turn; they are moved into 0..2 pi to sort among
      // the even rays.
      angles.push_back(a < 0 ? a + float(2 * kPi) : a);
    }
    std::sort(angles.begin(), angles.end());
    // Distances along a ray as gradient offsets: 0 is the centre and 1 the gradient's edge. They
    // are not sorted here but rely on the stops being in order.
    std::vector<float> rings{0};
    for (const Stop& s : g.stops)
      if (s.offset > 0 && s.offset < 1) rings.push_back(s.offset);
    rings.push_back(1);
    // The vector reaches exactly to the gradient's edge, so a multiple t of it is also the offset
    // to look up in Gradient::at.
    auto dir = [&](float a) { return Vec2{rx * std::cos(a), ry * std::sin(a)}; };
    // How far along the ray the rect ends, in the same units as the rings. The centre lies
    // strictly inside, so the nearest side in the ray's direction gives a positive t; a component
    // near zero is skipped, as it would divide by almost nothing.
    auto exitOf = [&](Vec2 d) {
      float t = 1e30f;
      if (d.x > 1e-9f) t = std::min(t, (x1 - c.x) / d.x);
      if (d.x < -1e-9f) t = std::min(t, (x0 - c.x) / d.x);
      if (d.y > 1e-9f) t = std::min(t, (y1 - c.y) / d.y);
      if (d.y < -1e-9f) t = std::min(t, (y0 - c.y) / d.y);
      return t;
    };
    for (size_t i = 0; i < angles.size(); ++i) {
      // The last wedge closes the circle by ending at the first ray plus a full turn.
      float a = angles[i], b = i + 1 < angles.size() ? angles[i + 1] : angles[0] + float(2 * kPi);
      // A corner ray can fall on one of the even rays, which leaves a wedge with no width.
      if (b - a < 1e-6f) continue;
      Vec2 da = dir(a), db = dir(b);
      // The wedge runs to the farther of its two exits. Rings beyond that are dropped, and past
      // ring 1 the last stop's colour fills out to the rect's edge.
      float ea = exitOf(da), eb = exitOf(db), far = std::max(ea, eb);
      std::vector<float> ts;
      for (float t : rings)
        if (t < far) ts.push_back(t);
      ts.push_back(far);
      auto point = [&](Vec2 d, float t, float exit) {
        // The ray that leaves the rect first stays at its exit point while the other goes on, so
        // no piece reaches outside the rect.
        float u = std::min(t, exit);
        return std::pair{Vec2{c.x + d.x * u, c.y + d.y * u}, withAlpha(g.at(u), alpha)};
      };
      for (size_t j = 0; j + 1 < ts.size(); ++j) {
        auto [a0p, a0c] = point(da, ts[j], ea);
        auto [a1p, a1c] = point(da, ts[j + 1], ea);
        auto [b0p, b0c] = point(db, ts[j], eb);
        auto [b1p, b1c] = point(db, ts[j + 1], eb);
        if (j == 0) triangle(a0p, a0c, a1p, a1c, b1p, b1c);  // the centre: one point
        else quad(a0p, a0c, a1p, a1c, b1p, b1c, b0p, b0c);
      }
    }
    return true;
  }

  // A fan of triangles round the centre. Its corners lie on the circle, so its sides fall inside
  // by at most about 0.12 units for a radius of 100.
  void circle(float cx, float cy, float r, Color col) {
    for (int k = 0; k < kCircleSegments; ++k) {
      float a = float(2 * kPi * k / kCircleSegments), b = float(2 * kPi * (k + 1) / kCircleSegments);
      triangle({cx, cy}, col, {cx + r * std::cos(a), cy + r * std::sin(a)}, col,
               {cx + r * std::cos(b), cy + r * std::sin(b)}, col);
    }
  }
};

// Attributes that change how a shape is painted in ways the triangles cannot follow.
bool hasUnsupported(const Tag& t) {
  // Run on every opening tag, gradients and stops included; one hit refuses the whole picture.
  // Values are compared as text, so rx="0px" counts as unsupported although it rounds nothing.
  for (auto& a : t.attrs) {
    if (a.name == "transform" || a.name == "style" || a.name == "class" || a.name == "clip-path" ||
        a.name == "mask" || a.name == "filter" || a.name == "fill-rule" || a.name == "gradientTransform" ||
        a.name == "href" || a.name == "xlink:href" || a.name == "fx" || a.name == "fy")
      return true;
    if (a.name == "stroke" && trim(a.value) != "none") return true;
    if (a.name == "spreadMethod" && trim(a.value) != "pad") return true;
    if ((a.name == "rx" || a.name == "ry") && trim(a.value) != "0") return true;
  }
  return false;
}

// `s` arrives as a copy of the parent's style. A fill replaces the inherited one, while opacities
// multiply: 0.5 on the group, then 0.5 and a fill-opacity of 0.8 on the shape, give 0.2. On false
// `s` may be half changed and must be dropped.
bool applyStyle(const Tag& t, Style& s) {
  if (auto* v = t.find("fill"); v && !parsePaint(*v, s.fill)) return false;
  for (const char* name : {"opacity", "fill-opacity"}) {
    if (auto* v = t.find(name)) {
      float o;
      if (!number(*v, o)) return false;
      s.opacity *= std::clamp(o, 0.0f, 1.0f);
    }
  }
  return true;
}

// A missing attribute is fine and gives the fallback; false means it is present but unreadable.
// Percentages count as unreadable here.
bool floatAttr(const Tag& t, std::string_view name, float& out, float fallback) {
  out = fallback;
  if (auto* v = t.find(name)) return number(*v, out);
  return true;
}

// A gradient coordinate: a number, or a percentage of the bounding box.
bool gradientAttr(const Tag& t, std::string_view name, float& out, bool userSpace) {
  // A missing attribute leaves `out` alone, so the caller must have put the default there already.
  auto* v = t.find(name);
  if (!v) return true;
  bool percent = false;
  if (!number(*v, out, &percent)) return false;
  return !(percent && userSpace);  // a percentage of the viewport: not worth following
}

}  // namespace

std::optional<Backdrop> parseBackdrop(std::string_view svg) {
  Builder b;
  // A map's elements stay where they are as others are added, so `open` can point at one while its
  // stops are read.
  std::map<std::string, Gradient, std::less<>> gradients;
  // The bottom entry holds SVG's defaults and is never popped: a closing tag that would remove it
  // ends the parse instead.
  std::vector<Style> styles{Style{}};
  Gradient* open = nullptr;  // the gradient whose stops are being read
  std::string openId;
  bool sawSvg = false, bad = false;
  size_t pos = 0;
  Tag t;
  while (nextTag(svg, pos, t, bad)) {
    if (t.closing) {
      if (t.name == "g" || t.name == "svg") {
        if (styles.size() <= 1) return std::nullopt;
        styles.pop_back();
      } else if (t.name == "linearGradient" || t.name == "radialGradient") {
        // Gradient::at and the fallback fills read the first or last stop without checking, so an
        // empty gradient is refused on closing.
        if (open && open->stops.empty()) return std::nullopt;
        open = nullptr;
        openId.clear();
      }
      continue;
    }
    if (hasUnsupported(t)) return std::nullopt;
    if (t.name == "svg") {
      if (sawSvg) return std::nullopt;
      sawSvg = true;
      // The viewBox sets the coordinate system the shapes use, so it takes precedence over width
      // and height, which are then not read.
      if (auto* vb = t.find("viewBox")) {
        std::string box(*vb);
        std::replace(box.begin(), box.end(), ',', ' ');
        std::istringstream in(box);
        // Read as words rather than floats, so that number() applies the same strict rules as for
        // other attributes.
        std::string part[4];
        float v[4];
        for (int k = 0; k < 4; ++k)
          if (!(in >> part[k]) || !number(part[k], v[k])) return std::nullopt;
        b.out.x = v[0], b.out.y = v[1], b.out.width = v[2], b.out.height = v[3];
      } else if (!floatAttr(t, "width", b.out.width, 0) || !floatAttr(t, "height", b.out.height, 0)) {
        return std::nullopt;
      }
      if (!(b.out.width > 0 && b.out.height > 0)) return std::nullopt;
      Style s = styles.back();
      if (!applyStyle(t, s)) return std::nullopt;
      // A self-closing tag has no closing tag to pop an entry, so pushing one would leave the
      // stack too deep.
      if (!t.selfClosing) styles.push_back(s);
    } else if (!sawSvg) {
      return std::nullopt;
    } else if (t.name == "defs" || t.name == "title" || t.name == "desc" || t.name == "metadata") {
      continue;  // their contents are read as they come (gradients) or are text
    } else if (t.name == "g") {
      Style s = styles.back();
      if (!applyStyle(t, s)) return std::nullopt;
      if (!t.selfClosing) styles.push_back(s);
    } else if (t.name == "linearGradient" || t.name == "radialGradient") {
      auto* id = t.find("id");
      if (!id || open) return std::nullopt;
      Gradient g;
      g.radial = t.name == "radialGradient";
      if (auto* u = t.find("gradientUnits")) {
        if (*u == "userSpaceOnUse") g.userSpace = true;
        else if (*u != "objectBoundingBox") return std::nullopt;
      }
      bool ok = g.radial ? gradientAttr(t, "cx", g.cx, g.userSpace) && gradientAttr(t, "cy", g.cy, g.userSpace) &&
                               gradientAttr(t, "r", g.r, g.userSpace)
                         : gradientAttr(t, "x1", g.x1, g.userSpace) && gradientAttr(t, "y1", g.y1, g.userSpace) &&
                               gradientAttr(t, "x2", g.x2, g.userSpace) && gradientAttr(t, "y2", g.y2, g.userSpace);
      if (!ok || t.selfClosing) return std::nullopt;  // a gradient without stops paints nothing
      openId = std::string(*id);
      // A repeated id replaces the earlier gradient. Shapes already turned into triangles keep the
      // colours they were given.
      open = &gradients[openId];
      *open = g;
    } else if (t.name == "stop") {
      if (!open || open->stops.size() >= kMaxStops) return std::nullopt;
      Stop s{0, {0, 0, 0, 1}};
      bool percent = false;
      // "50%" and "0.5" both give 0.5; `percent` is passed only so that number() accepts the first
      // form.
      if (auto* o = t.find("offset"); o && !number(*o, s.offset, &percent)) return std::nullopt;
      if (auto* c = t.find("stop-color"); c && !hexColor(*c, s.color)) return std::nullopt;
      float so = 1;
      if (!floatAttr(t, "stop-opacity", so, 1)) return std::nullopt;
      s.color.a = std::clamp(so, 0.0f, 1.0f);
      // Offsets never go back (as SVG has it).
      s.offset = std::clamp(s.offset, open->stops.empty() ? 0.0f : open->stops.back().offset, 1.0f);
      // An offset of 0.4 after one of 0.6 is stored as 0.6. Gradient::at and the rings in
      // radialRect depend on this order.
      open->stops.push_back(s);
    } else if (t.name == "rect" || t.name == "circle") {
      // A shape's style is not pushed, since it applies to this shape alone.
      Style s = styles.back();
      if (!applyStyle(t, s)) return std::nullopt;
      float x0, y0, x1, y1, cx = 0, cy = 0, r = 0;
      if (t.name == "rect") {
        float w, h;
        if (!floatAttr(t, "x", x0, 0) || !floatAttr(t, "y", y0, 0) || !floatAttr(t, "width", w, 0) ||
            !floatAttr(t, "height", h, 0))
          return std::nullopt;
        x1 = x0 + w, y1 = y0 + h;
        if (!(w > 0 && h > 0)) continue;  // draws nothing
      } else {
        if (!floatAttr(t, "cx", cx, 0) || !floatAttr(t, "cy", cy, 0) || !floatAttr(t, "r", r, 0)) return std::nullopt;
        if (!(r > 0)) continue;
        x0 = cx - r, y0 = cy - r, x1 = cx + r, y1 = cy + r;
      }
      if (!b.inside(x0, y0, x1, y1)) return std::nullopt;  // would need clipping to the picture
      const Gradient* g = nullptr;
      if (s.fill.kind == Paint::Url) {
        auto it = gradients.find(s.fill.id);
        // A gradient still open, or one never closed, may have no stops to paint with.
        if (it == gradients.end() || t.name != "rect" || it->second.stops.empty() || &it->second == open)
          return std::nullopt;
        g = &it->second;
      }
      // Comes before the skip for invisible shapes below, so a first shape with no fill refuses
      // the picture instead of being passed over.
      if (b.first) {
        // Only a picture that opens with a gradient over all of it is a backdrop.
        bool covers = x0 <= b.out.x + 0.01f && y0 <= b.out.y + 0.01f && x1 >= b.out.x + b.out.width - 0.01f &&
                      y1 >= b.out.y + b.out.height - 0.01f;
        if (!g || !covers) return std::nullopt;
        b.first = false;
      }
      if (s.fill.kind == Paint::None || s.opacity <= 0) continue;
      if (g) {
        if (!(g->radial ? b.radialRect(x0, y0, x1, y1, *g, s.opacity) : b.linearRect(x0, y0, x1, y1, *g, s.opacity)))
          return std::nullopt;
      } else if (t.name == "rect") {
        b.solidRect(x0, y0, x1, y1, withAlpha(s.fill.color, s.opacity));
      } else {
        b.circle(cx, cy, r, withAlpha(s.fill.color, s.opacity));
      }
      // Checked after each shape, so the list can pass the limit by one shape's vertices (192 for
      // a circle) before the parse gives up.
      if (b.out.triangles.size() > kMaxVertices) return std::nullopt;
    } else {
      return std::nullopt;  // a shape or feature only the rasteriser draws
    }
  }
  // The loop also ends on broken markup, so `bad` is tested here. A picture in which no covering
  // gradient was found, or whose last gradient was never closed, is refused as well.
  if (bad || !sawSvg || b.first || open) return std::nullopt;
  // `out` is a member of a local object, so without std::move the triangle list would be copied.
  return std::move(b.out);
}

// Every failure gives nullopt without a reason, whether the file could not be read, was too large,
// failed the check or is simply no backdrop.
std::optional<Backdrop> readBackdrop(const std::string& file) {
  std::vector<char> text;
  size_t size = 0;
  if (readWholeFile(file, text, kMaxSvgBytes, 0, &size) != ReadStatus::Ok) return std::nullopt;
  // Only a view: `text` has to stay alive and unchanged until parseBackdrop returns, because its
  // tags and attributes point into it.
  const std::string_view svg(text.data(), size);
  // A malformed file is no backdrop; the rasteriser's check then refuses it and says why.
  if (!svgProblem(svg).empty()) return std::nullopt;
  return parseBackdrop(svg);
}

}  // namespace kh
