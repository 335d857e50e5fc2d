#include "platform/audio/alsa_quiet.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace kh {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceAlsaErrors() {
  static const bool silenced = [] {
    // Kept open for the life of the process: the handler must outlive every use of ALSA.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;  // no ALSA: nothing prints
    auto setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    return setHandler && setHandler(dropAlsaMessage) == 0;
  }();
  (void)silenced;
}
#else
void silenceAlsaErrors() {}
#endif

}  // namespace kh
