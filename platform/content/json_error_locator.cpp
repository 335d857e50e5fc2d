/*
 * Walks a JSON text once from the start and stops at the first byte that breaks the grammar. A
 * loop with three states (a value, a key, or what follows a value) handles the structure and keeps
 * the open brackets on its own stack, so deep nesting does not use up the call stack. Scalars go
 * to small scanners that move the shared position i_ forward or record the error in spot_. The
 * scanners return false once the error is recorded, and the loop then returns spot_ unchanged. A
 * text without errors gives a spot with found still false.
 */
#include "platform/content/json_error_locator.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kh {

namespace {

class Locator {
 public:
  Locator(std::string_view t, size_t maxDepth) : t_(t), maxDepth_(maxDepth) {}

  JsonErrorSpot run() {
    enum class State { Value, Key, AfterValue } state = State::Value;
    std::vector<char> stack;
    for (;;) {
      skipSpace();
      if (state == State::Value) {
        if (i_ >= t_.size()) return fail("unexpected end of input");
        char c = t_[i_];
        if (c == '{' || c == '[') {
          // Checked before the push, so maxDepth_ containers may be open at once: with a limit of
          // 2, "[[1]]" passes and the third bracket of "[[[" is reported.
          if (stack.size() >= maxDepth_) return fail("nesting too deep");
          stack.push_back(c);
          ++i_;
          skipSpace();
          char close = c == '{' ? '}' : ']';
          // An empty container has to be closed here, because the Key and Value states do not
          // accept a closing bracket. That is also how a trailing comma is caught: "[1,]" goes
          // back to Value and fails at the "]".
          if (i_ < t_.size() && t_[i_] == close) {
            ++i_;
            stack.pop_back();
            state = State::AfterValue;
          } else {
            state = c == '{' ? State::Key : State::Value;
          }
          continue;
        }
        if (!scalar()) return spot_;
        state = State::AfterValue;
      } else if (state == State::Key) {
        if (i_ >= t_.size()) return fail("unexpected end of input");
        if (t_[i_] != '"') return fail("expected a key in double quotes");
        if (!string()) return spot_;
        skipSpace();
        if (i_ >= t_.size()) return fail("unexpected end of input");
        if (t_[i_] != ':') return fail("expected ':'");
        ++i_;
        state = State::Value;
      } else {
        // With no container open, the top-level value is complete. Spaces were skipped above, so
        // any byte left over is an error.
        if (stack.empty()) {
          if (i_ < t_.size()) return fail("unexpected text after the end of the document");
          return {};
        }
        if (i_ >= t_.size()) return fail("unexpected end of input");
        char c = t_[i_];
        bool inObject = stack.back() == '{';
        if (c == ',') {
          ++i_;
          state = inObject ? State::Key : State::Value;
        } else if (c == (inObject ? '}' : ']')) {
          ++i_;
          stack.pop_back();
        } else {
          return fail(inObject ? "expected ',' or '}'" : "expected ',' or ']'");
        }
      }
    }
  }

 private:
  void skipSpace() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }

  JsonErrorSpot fail(const char* what) {
    spot_.found = true;
    spot_.offset = i_;
    spot_.what = what;
    for (size_t k = 0; k < i_ && k < t_.size(); ++k) {
      if (t_[k] == '\n') {
        ++spot_.line;
        spot_.column = 1;
      } else {
        ++spot_.column;
      }
    }
    return spot_;
  }

  bool bad(const char* what) {
    fail(what);
    return false;
  }

  bool literal(std::string_view word) {
    // substr shortens at the end of the text, so a cut-off "tru" simply compares unequal. i_ stays
    // on the first letter for the message.
    if (t_.substr(i_, word.size()) != word) return bad("unexpected character");
    i_ += word.size();
    return true;
  }

  // Needs i_ inside the text, which run() checks first.
  bool scalar() {
    char c = t_[i_];
    if (c == '"') return string();
    if (c == '-' || (c >= '0' && c <= '9')) return number();
    if (c == 't') return literal("true");
    if (c == 'f') return literal("false");
    if (c == 'n') return literal("null");
    return bad("unexpected character");
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  bool number() {
    size_t start = i_;
    if (t_[i_] == '-') ++i_;
    if (i_ >= t_.size() || !isDigit(t_[i_])) return bad("bad number");
    // A leading zero stands alone. In "01" the number ends after the 0, and the 1 is then reported
    // by the AfterValue state.
    if (t_[i_] == '0') {
      ++i_;
    } else {
      while (i_ < t_.size() && isDigit(t_[i_])) ++i_;
    }
    bool integer = true;
    if (i_ < t_.size() && t_[i_] == '.') {
      integer = false;
      ++i_;
      if (i_ >= t_.size() || !isDigit(t_[i_])) return bad("bad number");
      while (i_ < t_.size() && isDigit(t_[i_])) ++i_;
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      integer = false;
      ++i_;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      if (i_ >= t_.size() || !isDigit(t_[i_])) return bad("bad number");
      while (i_ < t_.size() && isDigit(t_[i_])) ++i_;
    }
    // Range: what a 64-bit integer or a double can hold, as the parser requires.
    std::string token(t_.substr(start, i_ - start));
    bool tooBig;
    if (integer) {
      // strtoll and strtoull set errno on overflow but never clear it, so an old ERANGE would look
      // like a failure here. Negative integers get the signed range and others the unsigned one:
      // 18446744073709551615 passes, and one more is too big.
      errno = 0;
      if (token[0] == '-') {
        std::strtoll(token.c_str(), nullptr, 10);
      } else {
        std::strtoull(token.c_str(), nullptr, 10);
      }
      tooBig = errno == ERANGE;
    } else {
      // Only overflow counts: 1e999 becomes infinite and is refused, while a tiny value that
      // rounds to zero is accepted.
      tooBig = std::isinf(std::strtod(token.c_str(), nullptr));
    }
    if (tooBig) {
      // Goes back so that the message points at the start of the number, not past its end.
      i_ = start;
      return bad("number out of range");
    }
    return true;
  }

  bool string() {
    ++i_;  // opening quote
    while (i_ < t_.size()) {
      unsigned char c = static_cast<unsigned char>(t_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return bad("control character in a string");
      if (c == '\\') {
        ++i_;
        if (i_ >= t_.size()) break;
        char e = t_[i_];
        if (e == 'u') {
          for (int k = 1; k <= 4; ++k) {
            // Past the end of the text a zero byte stands in. It is no hex digit, so a cut-off
            // escape fails without reading out of bounds.
            char h = i_ + k < t_.size() ? t_[i_ + k] : '\0';
            if (!isDigit(h) && !((h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F')))
              return bad("bad \\u escape");
          }
          // Steps over the "u" and its four digits; the backslash was passed above.
          i_ += 5;
        } else if (std::string_view("\"\\/bfnrt").find(e) != std::string_view::npos) {
          ++i_;
        } else {
          return bad("bad escape");
        }
        continue;
      }
      if (c < 0x80) {
        ++i_;
        continue;
      }
      // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is
      // 14, so 3; 0xF0 >> 3 is 30, so 4. A stray continuation byte such as 0x80 matches none and
      // gives 0.
      size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
      if (len == 0 || i_ + len > t_.size()) return bad("invalid UTF-8");
      for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(t_[i_ + k]) & 0xC0) != 0x80) return bad("invalid UTF-8");
      i_ += len;
    }
    return bad("unterminated string");
  }

  std::string_view t_;
  size_t maxDepth_;
  size_t i_ = 0;
  JsonErrorSpot spot_;
};

}  // namespace

JsonErrorSpot locateJsonError(std::string_view text, size_t maxDepth) { return Locator(text, maxDepth).run(); }

}  // namespace kh
