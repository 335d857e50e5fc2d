// Reading files through SDL's file layer, so the same code reads a desktop file and a
// phone's packaged assets. Never throws; a failure says which kind it was.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kh {

enum class ReadStatus { Ok, Missing, TooLarge, Unreadable };

// The whole file into `out` (resized to its size plus `padding` zero bytes, which some
// parsers read past the end); *size is the file's own size.
ReadStatus readWholeFile(const std::filesystem::path& file, std::vector<char>& out, size_t maxBytes, size_t padding,
                         size_t* size);
// At most `limit` bytes from the start of the file.
ReadStatus readFileHead(const std::filesystem::path& file, size_t limit, std::string& out);

}  // namespace kh
