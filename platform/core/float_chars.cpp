/*
 * Converts between text and floating point. Where the library has the <charconv> functions, calls
 * pass straight through. Otherwise one template built on strtod parses both float and double, and
 * toChars prints with growing precision until the text reads back unchanged.
 */
#include "platform/core/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kh {

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)

std::from_chars_result fromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }

#else

namespace {

// strtod (this C library reads '.' whatever the locale), held to from_chars' grammar: no leading space or '+', and no
// hexadecimal ("0x1p3" reads as 0 followed by "x1p3").
template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                     *p == 'n' || *p == 'N'))
    return {first, std::errc::invalid_argument};
  // strtod needs a terminated string, and the copy also keeps it from reading past last.
  std::string text(first, last);
  // Keeps only the sign and the zero, so "-0x1" is parsed as "-0".
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(size_t(p - first) + 1);
  // strtod sets errno on a range error but does not clear it on success.
  errno = 0;
  char* end = nullptr;
  double d = std::strtod(text.c_str(), &end);
  const bool range = errno == ERANGE;
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // 1e39 fits a double but not a float, so it is out of range there; value is left untouched.
  if (range || (std::isfinite(d) && !std::isfinite(static_cast<T>(d)))) return {stop, std::errc::result_out_of_range};
  value = static_cast<T>(d);
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, float& value) { return parse(first, last, value); }
std::from_chars_result fromChars(const char* first, const char* last, double& value) { return parse(first, last, value); }

std::to_chars_result toChars(char* first, char* last, double value) {
  char buf[40];
  int n = 0;
  if (std::isnan(value)) n = std::snprintf(buf, sizeof buf, std::signbit(value) ? "-nan" : "nan");
  else if (std::isinf(value)) n = std::snprintf(buf, sizeof buf, value < 0 ? "-inf" : "inf");
  else
    for (int precision = 1; precision <= 17; ++precision) {
      // 0.1 stops at one digit; 17 are enough for every double.
      n = std::snprintf(buf, sizeof buf, "%.*g", precision, value);
      if (std::strtod(buf, nullptr) == value) break;
    }
  // Nothing is written unless the whole text fits, and no terminator is added.
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, size_t(n));
  return {first + n, std::errc()};
}

#endif

}  // namespace kh
