// The progress file and its backup: text format, checksum, loading with fallback, durable saving.
//
// File format (one line each, '\n' line ends):
//   # keyhole-progress 1
//   KEY=VALUE            (sorted by key, VALUE a decimal 32-bit integer)
//   # sum <crc32>        (8 hex digits, CRC-32 of every byte before this line)
#include "platform/store/progress_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/debug_log.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

static_assert(sizeof(int) == 4, "store values are 32-bit integers");

constexpr std::string_view kHeader = "# keyhole-progress 1\n";
constexpr std::string_view kSumPrefix = "# sum ";
constexpr size_t kSumDigits = 8;
constexpr size_t kMaxKeyLength = 64;
// Far above any real store; keeps a garbage file of any size from being read into memory.
constexpr off_t kMaxFileBytes = 1 << 20;

using Values = std::map<std::string, int, std::less<>>;

void logLine(const std::string& text) { errorLog("progress store: " + text); }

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

uint32_t crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string hex8(uint32_t v) {
  char buf[kSumDigits + 1];
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(v));
  return buf;
}

bool isKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

bool isValidKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxKeyLength) return false;
  for (char c : key)
    if (!isKeyChar(c)) return false;
  return true;
}

// A key as it may safely appear in a log line: quoted, control and non-ASCII bytes escaped, cut short.
std::string printable(std::string_view text) {
  constexpr size_t kShown = 80;
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

std::optional<int> parseValue(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string encode(const Values& values) {
  std::string out(kHeader);
  for (const auto& [key, value] : values) out += key + '=' + std::to_string(value) + '\n';
  const uint32_t sum = crc32(out);
  out += std::string(kSumPrefix) + hex8(sum) + '\n';
  return out;
}

struct Decoded {
  Values values;
  std::string problem;  // empty when the content is good
};

Decoded decode(std::string_view bytes) {
  Decoded result;
  auto fail = [&](std::string problem) {
    result.values.clear();
    result.problem = std::move(problem);
    return result;
  };
  if (bytes.empty()) return fail("is empty");
  if (!bytes.starts_with(kHeader)) return fail("is damaged or not a progress file (bad first line)");
  if (bytes.back() != '\n') return fail("is torn (last line incomplete)");

  // The checksum line is the last line; the header's line end guarantees a '\n' before it.
  const size_t sumLineStart = bytes.rfind('\n', bytes.size() - 2) + 1;
  if (sumLineStart < kHeader.size()) return fail("is torn (no checksum line)");
  const std::string_view sumLine = bytes.substr(sumLineStart, bytes.size() - 1 - sumLineStart);
  if (!sumLine.starts_with(kSumPrefix)) return fail("is torn (no checksum line)");
  const std::string_view digits = sumLine.substr(kSumPrefix.size());
  uint32_t stored = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), stored, 16);
  if (digits.size() != kSumDigits || ec != std::errc() || ptr != digits.data() + digits.size())
    return fail("is damaged (bad checksum line)");
  const uint32_t actual = crc32(bytes.substr(0, sumLineStart));
  if (stored != actual)
    return fail("is damaged (checksum mismatch: stored " + hex8(stored) + ", content " + hex8(actual) + ")");

  // Lines are numbered as in the file, the header being line 1.
  int lineNumber = 1;
  std::string_view body = bytes.substr(kHeader.size(), sumLineStart - kHeader.size());
  while (!body.empty()) {
    ++lineNumber;
    const size_t lineEnd = body.find('\n');
    const std::string_view line = body.substr(0, lineEnd);
    body.remove_prefix(lineEnd + 1);
    const std::string where = "line " + std::to_string(lineNumber);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail("is damaged (" + where + " is not KEY=VALUE)");
    const std::string_view key = line.substr(0, eq);
    if (!isValidKey(key)) return fail("is damaged (" + where + ": invalid key " + printable(key) + ")");
    const std::optional<int> value = parseValue(line.substr(eq + 1));
    if (!value) return fail("is damaged (" + where + ": value is not a 32-bit integer)");
    if (!result.values.emplace(key, *value).second)
      return fail("is damaged (" + where + ": duplicate key " + printable(key) + ")");
  }
  return result;
}

struct FileRead {
  enum Status { kOk, kMissing, kUnreadable } status = kMissing;
  std::string bytes;
  std::string problem;  // why the file could not be read
};

FileRead readWhole(const fs::path& path) {
  FileRead result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    result.status = err == ENOENT ? FileRead::kMissing : FileRead::kUnreadable;
    result.problem = err == ENOENT ? "is missing" : std::string("is unreadable (") + std::strerror(err) + ")";
    return result;
  }
  auto unreadable = [&](std::string problem) {
    ::close(fd);
    result.status = FileRead::kUnreadable;
    result.bytes.clear();
    result.problem = std::move(problem);
    return result;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return unreadable(std::string("is unreadable (") + std::strerror(errno) + ")");
  if (!S_ISREG(info.st_mode)) return unreadable("is unreadable (not a regular file)");
  if (info.st_size > kMaxFileBytes) return unreadable("is damaged (far too large)");

  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return unreadable(std::string("is unreadable (") + std::strerror(errno) + ")");
    }
    result.bytes.append(buf, static_cast<size_t>(n));
    if (result.bytes.size() > static_cast<size_t>(kMaxFileBytes)) return unreadable("is damaged (far too large)");
  }
  ::close(fd);
  result.status = FileRead::kOk;
  return result;
}

fs::path directoryOf(const fs::path& file) {
  const fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Makes a rename or a new entry in `dir` survive a power cut.
bool syncDirectory(const fs::path& dir, std::string& error) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open directory " + dir.string() + " to sync it (" + std::strerror(errno) + ")";
    return false;
  }
  // Some file systems cannot sync a directory (EINVAL); their renames are as durable as they get.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) error = "cannot sync directory " + dir.string() + " (" + std::strerror(errno) + ")";
  ::close(fd);
  return ok;
}

// Creates `dir` and its missing parents, syncing each new entry into its parent.
bool ensureDirectory(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  std::vector<fs::path> created;
  for (fs::path p = dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) created.push_back(p);
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    error = "cannot create data directory " + dir.string() + (ec ? " (" + ec.message() + ")" : " (not a directory)");
    return false;
  }
  for (const fs::path& p : created)
    if (!syncDirectory(directoryOf(p), error)) return false;
  return true;
}

// Writes `bytes` to "<target>.tmp", flushes it to the disk and renames it over `target`.
bool writeDurably(const fs::path& target, std::string_view bytes, std::string& error) {
  const fs::path temp = fs::path(target.string() + ".tmp");
  auto failWith = [&](const std::string& what) {
    error = what + " " + temp.string() + " (" + std::strerror(errno) + ")";
    return false;
  };
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return failWith("cannot create");
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                       std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
  const int writeErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    if (!written) errno = writeErrno;
    failWith("cannot write");
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = "cannot rename " + temp.string() + " to " + target.string() + " (" + std::strerror(errno) + ")";
    ::unlink(temp.c_str());
    return false;
  }
  return syncDirectory(directoryOf(target), error);
}

fs::path backupOf(const fs::path& file) { return fs::path(file.string() + ".bak"); }

}  // namespace

ProgressStore::ProgressStore(std::filesystem::path file) : file_(std::move(file)) { reload(); }

int ProgressStore::get(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void ProgressStore::set(const std::string& key, int value) {
  if (!isValidKey(key)) {
    logLine("ignored a value for the invalid key " + printable(key) + " (keys are 1 to 64 of A-Z a-z 0-9 _ . -)");
    return;
  }
  values_[key] = value;
}

void ProgressStore::reload() {
  try {
    values_.clear();
    const fs::path backup = backupOf(file_);
    const FileRead main = readWhole(file_);
    std::string mainProblem = main.problem;
    if (main.status == FileRead::kOk) {
      Decoded decoded = decode(main.bytes);
      if (decoded.problem.empty()) {
        values_ = std::move(decoded.values);
        return;
      }
      mainProblem = decoded.problem;
    }

    const FileRead saved = readWhole(backup);
    if (main.status == FileRead::kMissing && saved.status == FileRead::kMissing) return;  // first run
    std::string backupProblem = saved.problem;
    if (saved.status == FileRead::kOk) {
      Decoded decoded = decode(saved.bytes);
      if (decoded.problem.empty()) {
        values_ = std::move(decoded.values);
        logLine(file_.string() + " " + mainProblem + "; loaded the backup " + backup.string());
        return;
      }
      backupProblem = decoded.problem;
    }
    logLine(file_.string() + " " + mainProblem + " and the backup " + backup.string() + " " + backupProblem +
            "; starting with empty progress");
  } catch (const std::exception& e) {
    values_.clear();
    logLine("loading " + file_.string() + " failed (" + e.what() + "); starting with empty progress");
  }
}

std::function<void()>& ProgressStore::savedHook() {
  static std::function<void()> hook;
  return hook;
}

void ProgressStore::setSavedHook(std::function<void()> hook) { savedHook() = std::move(hook); }

bool ProgressStore::save() {
  try {
    std::string error;
    if (!ensureDirectory(directoryOf(file_), error)) {
      logLine("save failed: " + error);
      return false;
    }
    // Keep the current file as the backup, but only when it is good: a damaged main file must
    // never replace a good backup.
    const FileRead current = readWhole(file_);
    if (current.status == FileRead::kOk && decode(current.bytes).problem.empty()) {
      const fs::path backup = backupOf(file_);
      const FileRead saved = readWhole(backup);
      const bool backupIsCurrent = saved.status == FileRead::kOk && saved.bytes == current.bytes;
      // Failing here still leaves the main file's atomic replace below safe, so the save goes on.
      if (!backupIsCurrent && !writeDurably(backup, current.bytes, error))
        logLine("could not update the backup: " + error);
    }
    if (!writeDurably(file_, encode(values_), error)) {
      logLine("save failed: " + error);
      return false;
    }
    if (savedHook()) savedHook()();
    return true;
  } catch (const std::exception& e) {
    logLine("save of " + file_.string() + " failed (" + e.what() + ")");
    return false;
  }
}

std::filesystem::path ProgressStore::defaultDataDir() {
  // Per the XDG rules a relative XDG_DATA_HOME is invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "keyhole";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "keyhole";
  return fs::path(".") / "keyhole-data";
}

std::filesystem::path ProgressStore::fileIn(const std::filesystem::path& dataDir) {
  return dataDir / "progress.txt";
}

}  // namespace kh
