/*
 * Turns a map of integer progress values into checksummed text and back. encode() writes the
 * header, the sorted pairs and a sum over everything before it. decode() works from the outside
 * in: header, final line end, checksum line, checksum, then the pairs one by one. The first
 * problem found ends it with an empty map and a reason, so callers never get part of a file.
 */
#include "platform/store/progress_format.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <system_error>

namespace kh::progress_format {
namespace {

// parseValue relies on the width of int to refuse numbers outside the 32-bit range.
static_assert(sizeof(int) == 4, "store values are 32-bit integers");

constexpr std::string_view kHeader = "# keyhole-progress 1\n";
constexpr std::string_view kSumPrefix = "# sum ";
constexpr size_t kSumDigits = 8;
constexpr size_t kMaxKeyLength = 64;

// CRC-32 (IEEE 802.3, as in zip and png), so the sum can be checked with everyday tools.
constexpr std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// The register starts as all ones and is inverted at the end, so empty input gives 0.
uint32_t crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string hex8(uint32_t v) {
  char buf[kSumDigits + 1];
  // Pads with zeros, 0x1a becoming 0000001a, because decode() insists on exactly eight digits.
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(v));
  return buf;
}

// Leaves out '=' and line breaks, which keeps the split into lines and pairs unambiguous.
bool isKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

std::optional<int> parseValue(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one number: "12x" stops early, "+5" and " 5" do not parse, and
  // 2147483648 is out of range.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

bool isValidKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxKeyLength) return false;
  for (char c : key)
    if (!isKeyChar(c)) return false;
  return true;
}

std::string printable(std::string_view text) {
  constexpr size_t kShown = 80;
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      // Room for a backslash, an x, two hex digits and the terminating zero.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  // The limit counts input bytes, so escapes can make the result longer than 80.
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

std::string encode(const Values& values) {
  std::string out(kHeader);
  // Keys are not checked here; a key that breaks isValidKey() would give text that decode()
  // refuses. The map's order makes equal values give equal bytes.
  for (const auto& [key, value] : values) out += key + '=' + std::to_string(value) + '\n';
  const uint32_t sum = crc32(out);
  out += std::string(kSumPrefix) + hex8(sum) + '\n';
  return out;
}

Decoded decode(std::string_view bytes) {
  Decoded result;
  auto fail = [&](std::string problem) {
    // Pairs read before the bad line may already be in the map.
    result.values.clear();
    result.problem = std::move(problem);
    return result;
  };
  if (bytes.empty()) return fail("is empty");
  if (!bytes.starts_with(kHeader)) return fail("is damaged or not a progress file (bad first line)");
  if (bytes.back() != '\n') return fail("is torn (last line incomplete)");

  // The checksum line is the last line; the header's line end guarantees a '\n' before it.
  const size_t sumLineStart = bytes.rfind('\n', bytes.size() - 2) + 1;
  // With the header alone, the search finds no earlier line end, and npos + 1 wraps to 0, which
  // lands here.
  if (sumLineStart < kHeader.size()) return fail("is torn (no checksum line)");
  const std::string_view sumLine = bytes.substr(sumLineStart, bytes.size() - 1 - sumLineStart);
  if (!sumLine.starts_with(kSumPrefix)) return fail("is torn (no checksum line)");
  const std::string_view digits = sumLine.substr(kSumPrefix.size());
  uint32_t stored = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), stored, 16);
  // The length is checked as well, since a shorter number such as "1a" would parse.
  if (digits.size() != kSumDigits || ec != std::errc() || ptr != digits.data() + digits.size())
    return fail("is damaged (bad checksum line)");
  // Covers the same bytes encode() summed: everything up to the checksum line.
  const uint32_t actual = crc32(bytes.substr(0, sumLineStart));
  if (stored != actual)
    return fail("is damaged (checksum mismatch: stored " + hex8(stored) + ", content " + hex8(actual) + ")");

  // Lines are numbered as in the file, the header being line 1.
  int lineNumber = 1;
  // Ends just after a line end, so each find below succeeds. It is empty when there are no pairs,
  // which is valid.
  std::string_view body = bytes.substr(kHeader.size(), sumLineStart - kHeader.size());
  while (!body.empty()) {
    ++lineNumber;
    const size_t lineEnd = body.find('\n');
    const std::string_view line = body.substr(0, lineEnd);
    body.remove_prefix(lineEnd + 1);
    const std::string where = "line " + std::to_string(lineNumber);
    // Splits at the first '=', so "A=1=2" has the value "1=2" and is refused.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail("is damaged (" + where + " is not KEY=VALUE)");
    const std::string_view key = line.substr(0, eq);
    if (!isValidKey(key)) return fail("is damaged (" + where + ": invalid key " + printable(key) + ")");
    const std::optional<int> value = parseValue(line.substr(eq + 1));
    if (!value) return fail("is damaged (" + where + ": value is not a 32-bit integer)");
    // emplace does not overwrite an existing key; it reports false, which reveals the duplicate.
    if (!result.values.emplace(key, *value).second)
      return fail("is damaged (" + where + ": duplicate key " + printable(key) + ")");
  }
  return result;
}

}  // namespace kh::progress_format
