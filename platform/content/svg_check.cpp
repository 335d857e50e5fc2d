/*
 * Decides whether an SVG text is fit for the rasteriser, in one forward pass that stops at the
 * first problem and returns a short description of it, or an empty string. The pass alternates
 * between text and tags; each attribute of a tag is looked up in a table that says which form its
 * value must have. The steps share a cursor, a stack of open elements and the picture's size. That
 * size is worked out when the root tag ends, and later shapes and dashes are measured against it,
 * so the order of reading matters. Nothing is drawn, and names and values are views into the
 * caller's text.
 */
#include "platform/content/svg_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/float_chars.h"

namespace kh {
namespace {

// The root counts as a level, and so does an element closed with "/>": with 32 open, no further
// one fits.
constexpr size_t kMaxDepth = 32;
constexpr size_t kMaxElements = 50000;
// Art is drawn in units of a few hundred (1,500 at most); far out, floats grow coarse and
// the rasteriser's strokes degenerate.
constexpr float kMaxCoordinate = 1e5f;
constexpr float kMaxSide = 16384;
// Applies to the viewBox: "0 0 640 10" is just allowed, "0 0 641 10" is not.
constexpr float kMaxAspect = 64;

// The art's vocabulary, and the features the rasteriser ignores but the game logs by name.
constexpr std::array<std::string_view, 19> kElements = {
    "svg",  "g",       "defs",    "title",    "desc",           "metadata",       "rect",
    "circle", "ellipse", "line",  "polyline", "polygon",        "path",           "linearGradient",
    "radialGradient", "stop", "clipPath", "mask", "filter"};
// Kept apart from the other elements because checkText accepts characters inside these.
constexpr std::array<std::string_view, 2> kTextElements = {"text", "tspan"};

// The form a value must have. valueOk holds the test for each kind, so a new kind needs a case
// there, else its values are refused.
enum class Kind { Any, Number, Length, Numbers, DashArray, Path, Paint, Name, Transform, Choice };
struct AttrRule {
  std::string_view name;
  Kind kind;
};
// An attribute that is not listed is refused, on whatever element it stands. There is no "style",
// for instance, so a colour or a stroke width has to come as an attribute of its own, where its
// value can be checked.
constexpr std::array<AttrRule, 49> kAttributes = {{
    {"xmlns", Kind::Any},           {"xmlns:xlink", Kind::Any},        {"version", Kind::Any},
    {"id", Kind::Name},             {"class", Kind::Name},             {"width", Kind::Length},
    {"height", Kind::Length},       {"viewBox", Kind::Numbers},        {"preserveAspectRatio", Kind::Choice},
    {"x", Kind::Number},            {"y", Kind::Number},               {"x1", Kind::Number},
    {"y1", Kind::Number},           {"x2", Kind::Number},              {"y2", Kind::Number},
    {"cx", Kind::Number},           {"cy", Kind::Number},              {"r", Kind::Length},
    {"rx", Kind::Length},           {"ry", Kind::Length},              {"fx", Kind::Number},
    {"fy", Kind::Number},           {"d", Kind::Path},                 {"points", Kind::Numbers},
    {"fill", Kind::Paint},          {"stroke", Kind::Paint},           {"stop-color", Kind::Paint},
    {"opacity", Kind::Number},      {"fill-opacity", Kind::Number},    {"stroke-opacity", Kind::Number},
    {"stop-opacity", Kind::Number}, {"offset", Kind::Number},          {"stroke-width", Kind::Length},
    {"stroke-dasharray", Kind::DashArray}, {"stroke-miterlimit", Kind::Number}, {"stroke-linecap", Kind::Choice},
    {"stroke-linejoin", Kind::Choice}, {"fill-rule", Kind::Choice},    {"gradientUnits", Kind::Choice},
    {"spreadMethod", Kind::Choice}, {"transform", Kind::Transform},    {"gradientTransform", Kind::Transform},
    {"clip-path", Kind::Paint},     {"mask", Kind::Paint},             {"filter", Kind::Paint},
    {"font-size", Kind::Number},    {"font-family", Kind::Any},        {"text-anchor", Kind::Choice},
    {"display", Kind::Choice},
}};

// Plain comparisons, which do not depend on the locale. Bytes above 0x7F belong to none of these
// classes, so element and attribute names are ASCII.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '_' || c == ':' || c == '.'; }

// True for an empty value; callers that need content test for it themselves.
bool allOf(std::string_view v, bool (*ok)(char)) { return std::all_of(v.begin(), v.end(), ok); }

// Every number in `v` (split at spaces, commas and the letters of path commands) is finite
// and within the art's range; a number may carry "px" or "%".
bool numbersSane(std::string_view v, bool lettersSplit, float reach = kMaxCoordinate) {
  size_t i = 0;
  while (i < v.size()) {
    const char c = v[i];
    // With lettersSplit, "M10 20L-5 1e2" is read as 10, 20, -5 and 100. Without it, a letter that
    // is not part of a number or its unit ends in a failed read below.
    if (isSpace(c) || c == ',' || c == '(' || c == ')' || (lettersSplit && isAlpha(c))) {  // an exponent is read with its number
      ++i;
      continue;
    }
    float f = 0;
    auto [end, ec] = kh::fromChars(v.data() + i, v.data() + v.size(), f);
    // A number exactly at the limit passes. The test for an unmoved end also keeps the loop going
    // forward: a read that took nothing would leave i where it was.
    if (ec != std::errc() || end == v.data() + i || !std::isfinite(f) || std::fabs(f) > reach) return false;
    i = size_t(end - v.data());
    // The unit is stepped over, not applied: "120%" is held against the limit as 120.
    if (v.substr(i).starts_with("px")) i += 2;
    else if (i < v.size() && v[i] == '%') ++i;
  }
  return true;
}

// Plain numbers apart at spaces and commas, into `out`; false at anything else.
bool readNumbers(std::string_view v, std::vector<float>& out) {
  // Numbers are appended to what `out` already holds, and those read before a failure stay in it.
  // Units are not accepted: "10px" adds 10 and then gives false at the "p".
  for (size_t i = 0; i < v.size();) {
    if (isSpace(v[i]) || v[i] == ',') {
      ++i;
      continue;
    }
    float f = 0;
    auto [end, ec] = kh::fromChars(v.data() + i, v.data() + v.size(), f);
    if (ec != std::errc() || end == v.data() + i) return false;
    out.push_back(f);
    i = size_t(end - v.data());
  }
  return true;
}

// A list of transform functions, each with a count of arguments the rasteriser reads in
// full: with fewer it reads numbers it never set.
bool transformOk(std::string_view v) {
  struct Function {
    std::string_view name;
    int fewest, most, also;  // `also`: one more count allowed (rotate's 3), or 0
  };
  static constexpr std::array<Function, 6> kFunctions = {{
      {"matrix", 6, 6, 0}, {"translate", 1, 2, 0}, {"scale", 1, 2, 0}, {"rotate", 1, 1, 3}, {"skewX", 1, 1, 0},
      {"skewY", 1, 1, 0}}};
  size_t i = 0;
  auto skip = [&] {
    while (i < v.size() && (isSpace(v[i]) || v[i] == ',')) ++i;
  };
  skip();
  // An empty or blank list is refused.
  if (i >= v.size()) return false;
  while (i < v.size()) {
    const size_t start = i;
    while (i < v.size() && isAlpha(v[i])) ++i;
    const std::string_view name = v.substr(start, i - start);
    const auto f = std::find_if(kFunctions.begin(), kFunctions.end(), [&](const Function& k) { return k.name == name; });
    while (i < v.size() && isSpace(v[i])) ++i;
    // A stray character gives an empty name, which matches no function, so the loop cannot stall
    // on it. Past this line f points at a real entry.
    if (f == kFunctions.end() || i >= v.size() || v[i] != '(') return false;
    const size_t close = v.find(')', i);
    if (close == std::string_view::npos) return false;
    const std::string_view args = v.substr(i + 1, close - i - 1);
    std::vector<float> numbers;
    // Both tests are needed: the first checks the range, the second refuses the units and brackets
    // that the first steps over. "rotate(45%)" fails at the second.
    if (!numbersSane(args, false) || !readNumbers(args, numbers)) return false;
    const int count = int(numbers.size());
    // rotate takes an angle, or an angle and a centre: 1 or 3 numbers pass, 2 fail both halves of
    // the test.
    if (!((count >= f->fewest && count <= f->most) || (f->also > 0 && count == f->also))) return false;
    // Nothing that flattens the picture to a line (the rasteriser then inverts the
    // matrix from numbers it never set) or skews it near a right angle.
    const auto& n = numbers;
    // The sign is ignored, so a mirroring scale(-1, 1) passes.
    if (name == "scale" && std::any_of(n.begin(), n.end(), [](float k) { return std::fabs(k) < 1e-3f; })) return false;
    // The determinant of the part that turns and scales; the last two numbers only move the
    // picture. "1 2 2 4 0 0" gives 1*4 - 2*2 = 0 and is refused, "1 0 0 1 5 5" gives 1.
    if (name == "matrix" && std::fabs(n[0] * n[3] - n[1] * n[2]) < 1e-6f) return false;
    if (name.starts_with("skew") && std::fabs(n[0]) > 80) return false;
    i = close + 1;
    skip();
  }
  return true;
}

// Judges the form of a single value. Rules that depend on the element or on the picture's size are
// in checkAttribute.
bool valueOk(Kind kind, std::string_view v) {
  switch (kind) {
    case Kind::Any: return true;
    // The space lets a class attribute hold several names.
    case Kind::Name: return !v.empty() && v.size() <= 128 && allOf(v, [](char c) { return isNameChar(c) || c == ' '; });
    case Kind::Choice: return v.size() <= 64 && allOf(v, [](char c) { return isAlpha(c) || isSpace(c) || c == '-'; });
    case Kind::Number: {
      size_t at = 0;
      while (at < v.size() && isSpace(v[at])) ++at;
      // The letters let through are those of an exponent and of "px"; numbersSane then refuses
      // them out of place, as in "x10". A blank value has to be caught here, because numbersSane
      // finds nothing wrong with it.
      return at < v.size() && allOf(v, [](char c) { return !isAlpha(c) || c == 'e' || c == 'E' || c == 'p' || c == 'x'; }) &&
             numbersSane(v, false);
    }
    case Kind::Length: {
      // Negative sizes are errors in SVG; the rasteriser takes them on and strokes them badly.
      std::vector<float> n;
      // readNumbers takes no units, so one is cut off first: "12px " loses its space, then "px",
      // and reads as 12. "3 4" fails because it gives two numbers, "-1" because it is negative.
      // Zero passes.
      std::string_view plain = v;
      while (!plain.empty() && isSpace(plain.back())) plain.remove_suffix(1);
      if (plain.ends_with("px")) plain.remove_suffix(2);
      else if (plain.ends_with("%")) plain.remove_suffix(1);
      return valueOk(Kind::Number, v) && readNumbers(plain, n) && n.size() == 1 && n[0] >= 0;
    }
    case Kind::DashArray: {
      // Dashes and gaps in pairs, each of some length: on others the rasteriser reads
      // numbers it never set.
      std::vector<float> n;
      // Comes first, since the number tests below would refuse the word.
      if (v == "none") return true;
      // "4 2" passes; "4" and "4 2 1" fail for their odd count, and "4px 2px" because readNumbers
      // takes no units.
      if (!numbersSane(v, false) || !readNumbers(v, n) || n.empty() || n.size() > 8 || n.size() % 2 != 0) return false;
      return std::all_of(n.begin(), n.end(), [](float f) { return f > 0; });
    }
    case Kind::Numbers:
      // An empty list passes here; viewBoxOk insists on its four numbers.
      return allOf(v, [](char c) { return !isAlpha(c) || c == 'e' || c == 'E' || c == 'p' || c == 'x'; }) &&
             numbersSane(v, false);
    case Kind::Path:
      // The letters must be checked first: numbersSane steps over any letter in a path, so a wrong
      // command would go unnoticed there.
      return allOf(v, [](char c) {
               return isSpace(c) || isDigit(c) || c == ',' || c == '.' || c == '-' || c == '+' ||
                      std::string_view("MmLlHhVvCcSsQqTtAaZzEe").find(c) != std::string_view::npos;
             }) &&
             numbersSane(v, true);
    case Kind::Paint:
      // Looks at characters only, enough for "#ff8800", "rgb(1, 2, 3)" and "url(#sky)". Quotes and
      // slashes are refused.
      return v.size() <= 160 && allOf(v, [](char c) { return isNameChar(c) || isSpace(c) || c == '#' || c == '(' ||
                                                             c == ')' || c == ',' || c == '%'; });
    case Kind::Transform: return transformOk(v);
  }
  // Reached only by a kind without a case above.
  return false;
}

// Text and attribute values: the five named entities and numeric ones, no markup.
bool charactersOk(std::string_view v) {
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '<') return false;
    if (v[i] != '&') continue;
    const size_t semi = v.find(';', i);
    // Limits a reference to nine characters between '&' and ';', so a lone '&' is not matched with
    // a semicolon far along the text.
    if (semi == std::string_view::npos || semi - i > 10) return false;
    const std::string_view ref = v.substr(i + 1, semi - i - 1);
    const bool named = ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos";
    // Hexadecimal digits are taken in lower case: "&#x1f600;" passes.
    const bool numeric = ref.size() > 1 && ref[0] == '#' &&
                         allOf(ref.substr(1), [](char c) { return isDigit(c) || c == 'x' || (c >= 'a' && c <= 'f'); });
    if (!named && !numeric) return false;
    i = semi;
  }
  return true;
}

// a + b + c, built by appending (GCC 12 warns falsely about "<" + std::string(...)).
std::string say(std::string_view a, std::string_view b, std::string_view c = "") {
  std::string out;
  out.reserve(a.size() + b.size() + c.size());
  return out.append(a).append(b).append(c);
}

// An element whose end tag has not been read yet. `stops` is counted by placed() as the children
// open and judged by close().
struct Open {
  std::string_view name;
  int stops = 0;        // for a gradient
  bool dashed = false;  // its strokes are dashed, by its own attribute or a group's
};

// Good for one text: run() moves the cursor and fills the stack without resetting them first. The
// text is not copied and must outlive the checker.
class Checker {
 public:
  explicit Checker(std::string_view s) : s_(s) {}

  std::string run() {
    // Comes first, so that an oversized text is not scanned at all.
    if (s_.size() > kMaxSvgBytes) return "the file is far too large";
    // The rasteriser reads up to the first NUL byte: what follows one would go unchecked.
    if (std::any_of(s_.begin(), s_.end(), [](char c) { return (unsigned char)c < 0x20 && !isSpace(c); }))
      return "a control character";
    // Steps over a UTF-8 byte order mark, which is three bytes long.
    if (s_.starts_with("\xEF\xBB\xBF")) i_ = 3;
    skipSpace();
    // The declaration is accepted only here, ahead of all else; markup() refuses a "<?" met later.
    if (s_.substr(i_).starts_with("<?xml")) {
      const size_t end = s_.find("?>", i_);
      if (end == std::string_view::npos) return "the XML declaration is not closed";
      i_ = end + 2;
    }
    // Each round takes the text up to the next '<' and then one whole tag or comment. markup()
    // either moves past what it read or reports a problem, so the loop ends.
    while (i_ < s_.size()) {
      const size_t lt = s_.find('<', i_);
      const std::string_view text = s_.substr(i_, lt == std::string_view::npos ? std::string_view::npos : lt - i_);
      if (std::string problem = checkText(text); !problem.empty()) return problem;
      if (lt == std::string_view::npos) break;
      i_ = lt;
      if (std::string problem = markup(); !problem.empty()) return problem;
    }
    // Names the innermost element left open.
    if (!open_.empty()) return say("<", open_.back().name, "> is not closed");
    // An empty file, or one that holds only comments, ends here.
    if (!sawRoot_) return "no <svg> element";
    return "";
  }

 private:
  void skipSpace() {
    while (i_ < s_.size() && isSpace(s_[i_])) ++i_;
  }

  // Blank text may stand anywhere. Other text is judged by the innermost open element alone, so
  // words placed directly in a <g> are refused.
  std::string checkText(std::string_view text) {
    if (allOf(text, isSpace)) return "";
    const bool inText = !open_.empty() && (std::find(kTextElements.begin(), kTextElements.end(), open_.back().name) !=
                                               kTextElements.end() ||
                                           open_.back().name == "title" || open_.back().name == "desc");
    if (!inText) return "text outside a text element";
    return charactersOk(text) ? "" : "a stray '<' or '&' in text";
  }

  std::string markup() {
    if (s_.substr(i_).starts_with("<!--")) {
      // XML allows no "--" inside a comment, so the first one found must belong to the closing
      // "-->". "<!-- a -- b -->" is refused.
      const size_t end = s_.find("--", i_ + 4);
      if (end == std::string_view::npos || s_.substr(end).substr(0, 3) != "-->") return "a comment is not closed";
      i_ = end + 3;
      return "";
    }
    // Must come after the comment test, as "<!--" starts with "<!" too. Without a DOCTYPE a file
    // cannot define entities of its own, which is why charactersOk can make do with the five named
    // ones.
    if (s_.substr(i_).starts_with("<!") || s_.substr(i_).starts_with("<?"))
      return "a declaration, DOCTYPE or CDATA section";
    ++i_;
    const bool closing = i_ < s_.size() && s_[i_] == '/';
    if (closing) ++i_;
    const size_t nameStart = i_;
    while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
    const std::string_view name = s_.substr(nameStart, i_ - nameStart);
    if (name.empty()) return "a '<' that starts no element";
    if (closing) {
      skipSpace();
      if (i_ >= s_.size() || s_[i_] != '>') return say("</", name, " is not closed");
      ++i_;
      // Only the innermost element can be closed, so "<g><rect></g>" is refused.
      if (open_.empty() || open_.back().name != name) return say("</", name, "> closes no open element");
      return close();
    }
    const bool known = std::find(kElements.begin(), kElements.end(), name) != kElements.end() ||
                       std::find(kTextElements.begin(), kTextElements.end(), name) != kTextElements.end();
    if (!known) return say("the element <", name, "> is not one the game's art uses");
    // Has to run before the element is pushed, while the top of the stack is still its parent.
    if (std::string problem = placed(name); !problem.empty()) return problem;
    if (++elements_ > kMaxElements) return "far too many elements";

    // The names already used in this tag, to find repeats and to tell whether the element sets
    // dashes.
    std::vector<std::string_view> seen;
    // Each turn either finishes the tag and returns, or reads one attribute.
    for (;;) {
      const size_t before = i_;
      skipSpace();
      if (i_ >= s_.size()) return say("<", name, " is not closed");
      if (s_[i_] == '>' || s_.substr(i_).starts_with("/>")) {
        const bool empty = s_[i_] == '/';
        i_ += empty ? 2 : 1;
        if (open_.size() >= kMaxDepth) return "elements nested far too deep";
        // With nothing open, the tag that ends here is the root. It is measured at this point
        // because its attributes may come in any order, and the limits must be known before the
        // first child.
        if (open_.empty() && !measureRoot()) return "the picture gives no size, or lies far from the origin";
        // Each dashed shape costs the rasteriser up to thousands of pieces; art dashes two.
        const bool dashed = (!open_.empty() && open_.back().dashed) ||
                            std::find(seen.begin(), seen.end(), "stroke-dasharray") != seen.end();
        // A group's dashes carry over to its children, and the group counts as well: a dashed <g>
        // leaves room for 63 elements inside. Only the attribute's presence matters, so "none"
        // counts too.
        if (dashed && ++dashedElements_ > kMaxDashedElements) return "far too many dashed shapes";
        open_.push_back({name, 0, dashed});
        // An element without content is pushed and closed at once, so it meets the same rules as
        // others: "<linearGradient/>" fails for want of stops.
        return empty ? close() : "";
      }
      // Nothing was skipped, so there is no space before this attribute, as in x="1"y="2".
      if (i_ == before) return say("attributes of <", name, "> run together");
      const size_t attrStart = i_;
      while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
      const std::string_view attr = s_.substr(attrStart, i_ - attrStart);
      skipSpace();
      if (attr.empty() || i_ >= s_.size() || s_[i_] != '=') return say("a malformed attribute in <", name, ">");
      ++i_;
      skipSpace();
      if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return "an unquoted attribute value";
      // The value ends at the same kind of quote that opened it; the other kind may stand inside.
      const char quote = s_[i_++];
      const size_t end = s_.find(quote, i_);
      if (end == std::string_view::npos) return "an attribute value is not closed";
      const std::string_view value = s_.substr(i_, end - i_);
      i_ = end + 1;
      if (std::find(seen.begin(), seen.end(), attr) != seen.end())
        return say("the attribute ", attr, " twice in <") + std::string(name) + ">";
      seen.push_back(attr);
      if (std::string problem = checkAttribute(name, attr, value); !problem.empty()) return problem;
    }
  }

  std::string placed(std::string_view name) {
    if (open_.empty()) {
      // Refuses a second root as well as shapes before or after the first.
      if (name != "svg" || sawRoot_) return "content outside the <svg> element";
      sawRoot_ = true;
      return "";
    }
    const bool inGradient = open_.back().name == "linearGradient" || open_.back().name == "radialGradient";
    if (name == "stop") {
      if (!inGradient) return "a <stop> outside a gradient";
      // The gradient is still on top of the stack, as the <stop> itself is pushed only when its
      // tag ends.
      ++open_.back().stops;
      return "";
    }
    if (inGradient) return say("<", name, "> inside a gradient");
    return "";
  }

  // Needs at least one open element. The entry is copied first, because pop_back destroys the one
  // on the stack.
  std::string close() {
    const Open done = open_.back();
    open_.pop_back();
    if ((done.name == "linearGradient" || done.name == "radialGradient") && done.stops < 2)
      return "a gradient with fewer than two stops";
    return "";
  }

  std::string checkAttribute(std::string_view element, std::string_view attr, std::string_view value) {
    // The value's form is checked first, so the tests further down work on text whose characters
    // and numbers have already passed.
    const auto rule = std::find_if(kAttributes.begin(), kAttributes.end(), [&](const AttrRule& r) { return r.name == attr; });
    if (rule == kAttributes.end()) return say("the attribute ", attr, " is not one the game's art uses");
    if (!charactersOk(value) || !valueOk(rule->kind, value))
      return say("a bad value for ", attr, " in <") + std::string(element) + ">";
    // The Length kind lets zero through; sideOk does not.
    if (element == "svg" && (attr == "width" || attr == "height") && !sideOk(value))
      return say("the picture's ", attr, " is out of range");
    if (element == "svg" && attr == "viewBox" && !viewBoxOk(value)) return "the picture's viewBox is out of range";
    if (element == "svg") rootAttributes_.push_back({attr, value});
    // Shapes far larger than the picture, or dashes far finer than it, make the rasteriser
    // stroke from numbers it never set.
    if (element != "svg" && isGeometry(attr) && !numbersSane(value, attr == "d", reach_))
      return say("a shape far outside the picture in <", element, ">");
    std::vector<float> points;
    // An odd count leaves a point without its y: "10,20 30,40" passes, "10,20 30" does not.
    if (attr == "points" && (!readNumbers(value, points) || points.size() % 2 != 0))
      return say("points not in pairs in <", element, ">");
    std::vector<float> dashes;
    // "none" holds no numbers, so readNumbers gives false and the test is skipped.
    if (attr == "stroke-dasharray" && readNumbers(value, dashes)) {
      // In a picture 400 units across, each dash or gap must be at least 2 long and the whole
      // pattern at least 4: "3 1" is refused for its 1.
      float period = 0;
      for (float d : dashes) period += d;
      const bool fine = std::any_of(dashes.begin(), dashes.end(), [&](float d) { return d < size_ / 200; });
      if (period < size_ / 100 || fine) return "dashes far finer than the picture";
    }
    return "";
  }

  // Tells which attributes are lengths or positions in the picture's own units. Opacities, offsets
  // and the like have no place in the picture and are left out.
  static bool isGeometry(std::string_view attr) {
    static constexpr std::array<std::string_view, 18> kGeometry = {
        "x", "y", "width", "height", "cx", "cy", "r", "rx", "ry", "x1", "y1", "x2", "y2", "fx", "fy", "d", "points",
        "stroke-width"};
    return std::find(kGeometry.begin(), kGeometry.end(), attr) != kGeometry.end();
  }

  // The picture's size and reach, from its viewBox (or width and height), once the root's
  // attributes are read.
  bool measureRoot() {
    // The viewBox goes before width and height, because shapes are drawn in its units. Without one
    // the larger of the two sides counts, its unit cut off first: "120px" becomes "120".
    std::vector<float> box, side;
    for (const Attr& a : rootAttributes_) {
      if (a.name == "viewBox") readNumbers(a.value, box);
      else if (a.name == "width" || a.name == "height") readNumbers(a.value.substr(0, a.value.find_first_of("p%")), side);
    }
    float origin = 0;
    if (box.size() == 4) {
      // For "-50 0 100 100" the origin is 50 and the size 100, so shapes may reach 50 + 20 * 100 =
      // 2050.
      origin = std::max(std::fabs(box[0]), std::fabs(box[1]));
      size_ = std::max(box[2], box[3]);
    } else if (!side.empty()) {
      size_ = *std::max_element(side.begin(), side.end());
    }
    // Far from the origin floats grow coarse; art starts at or near it.
    if (!(size_ > 0) || origin > kReachInSizes * size_) return false;
    // With the origin at zero the cap takes over for sizes above 5,000, where 20 times the size
    // passes 100,000.
    reach_ = std::min(kMaxCoordinate, origin + kReachInSizes * size_);
    return true;
  }

  // What follows the number has already passed as a unit, so only the number is looked at: "0px"
  // is refused, 16384 is the largest side.
  static bool sideOk(std::string_view v) {
    float f = 0;
    while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
    auto [end, ec] = kh::fromChars(v.data(), v.data() + v.size(), f);
    (void)end;
    return ec == std::errc() && f > 0 && f <= kMaxSide;
  }

  // Exactly four numbers, the last two being the sides, which must be above zero. The first two
  // may be negative; how far they lie from zero is judged in measureRoot.
  static bool viewBoxOk(std::string_view v) {
    std::vector<float> n;
    // Art is at most 21 times as wide as tall; a sliver rasterises to rows of nothing.
    return readNumbers(v, n) && n.size() == 4 && std::max(n[2], n[3]) <= kMaxAspect * std::min(n[2], n[3]) && n[2] > 0 && n[3] > 0 && n[2] <= kMaxSide && n[3] <= kMaxSide;
  }

  struct Attr {
    std::string_view name, value;
  };
  static constexpr float kReachInSizes = 20;  // art draws within its picture, give or take
  static constexpr int kMaxDashedElements = 64;
  int dashedElements_ = 0;
  // Gathered while the root tag is read, for measureRoot to use at its end.
  std::vector<Attr> rootAttributes_;
  float size_ = 0;                 // the picture's larger side
  float reach_ = kMaxCoordinate;   // how far from the origin a shape may go
  std::string_view s_;
  // The one cursor, a byte offset into the text. The methods that read markup move it themselves
  // and leave it just past what they took.
  size_t i_ = 0;
  std::vector<Open> open_;
  size_t elements_ = 0;
  bool sawRoot_ = false;
};

}  // namespace

// Each call starts with a fresh checker, so no state passes from one picture to the next. The
// result is a string of its own and does not depend on the text afterwards.
std::string svgProblem(std::string_view svg) { return Checker(svg).run(); }

}  // namespace kh
