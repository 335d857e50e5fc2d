// C++20 coroutines through <coroutine>, or through <experimental/coroutine> where the
// standard library predates it (the WebAssembly toolchain's): the same names in std.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
