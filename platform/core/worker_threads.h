// Whether this build may start worker threads: not a browser build without them, where
// the same work runs inline on the one thread there is.
#pragma once
#include <SDL_thread.h>

namespace kh {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

// Call last on a worker made with std::thread that used SDL: SDL frees its per-thread data
// (the error text) by itself only on the threads it makes.
inline void endSdlOnThisThread() { SDL_TLSCleanup(); }

}  // namespace kh
