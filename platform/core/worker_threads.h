// Whether this build may start worker threads: not a browser build without them, where
// the same work runs inline on the one thread there is.
#pragma once

namespace kh {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace kh
