/*
 * KEYHOLE_AUDIO and `wantDevice` must both hold for a MixerAudio; otherwise SilentAudio is
 * returned, so callers never get null.
 */
#include "platform/audio/open_audio.h"

#if KEYHOLE_AUDIO
#include "platform/audio/mixer_audio.h"
#endif

namespace kh {

std::unique_ptr<AudioService> makeAudio(bool wantDevice, const std::filesystem::path& dir) {
#if KEYHOLE_AUDIO
  if (wantDevice) return std::make_unique<MixerAudio>(dir);
#else
  (void)wantDevice;
  (void)dir;
#endif
  return std::make_unique<SilentAudio>();
}

}  // namespace kh
