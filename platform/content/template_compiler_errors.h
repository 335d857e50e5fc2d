// How the template compiler reports a problem: one line, "file: object path: what",
// thrown as a ContentError at the first problem and caught where the compile began.
// Authored text in a message is quoted, kept on one line and cut short.
#pragma once
#include <simdjson.h>

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/float_chars.h"

namespace kh::template_compile {

struct ContentError {
  std::string message;
};

inline void appendPiece(std::string& s, std::string_view v) { s.append(v); }
inline void appendPiece(std::string& s, const char* v) { s.append(v); }
inline void appendPiece(std::string& s, const std::string& v) { s.append(v); }
template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
inline void appendPiece(std::string& s, N v) {
  s.append(std::to_string(v));
}
template <class... A>
inline std::string cat(const A&... a) {
  std::string s;
  (appendPiece(s, a), ...);
  return s;
}

// Authored text quoted for a message: kept on one line and short.
inline std::string quote(std::string_view v) {
  std::string out = "\"";
  size_t n = 0;
  for (char c : v) {
    if (++n > 60) {
      out += "...";
      break;
    }
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      out += '?';
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// What a JSON value is, in words.
inline const char* typeName(simdjson::dom::element e) {
  switch (e.type()) {
    case simdjson::dom::element_type::ARRAY: return "a list";
    case simdjson::dom::element_type::OBJECT: return "an object";
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE: return "a number";
    case simdjson::dom::element_type::STRING: return "a string";
    case simdjson::dom::element_type::BOOL: return "a bool";
    case simdjson::dom::element_type::NULL_VALUE: return "null";
  }
  return "a value";
}

inline std::string formatNumber(double v) {
  char buf[32];
  auto [end, ec] = kh::toChars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace kh::template_compile
