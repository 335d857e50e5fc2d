// std::from_chars and std::to_chars for floating point, with a fallback for standard
// libraries that lack them (the WebAssembly toolchain's): the same results for the
// game's numbers.
#pragma once
#include <charconv>
#include <system_error>

namespace kh {

std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
// The shortest text that reads back as the same double.
std::to_chars_result toChars(char* first, char* last, double value);

}  // namespace kh
