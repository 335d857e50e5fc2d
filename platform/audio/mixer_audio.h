// Sound through SDL2_mixer (loaded at run time: mixer_library.h): the effects and both pieces
// of music loaded as the device opens and kept, the music streamed from its file and looped
// by the mixer's own thread (the game loop never wakes for it). A change of piece fades the
// old one out and the new one in; SDL's timer thread starts the new one, so no frame waits
// for the fade. Nothing is opened or loaded until startOutput(), which the desktop loop
// calls after the first frame is drawn; the opening runs on a worker (device_audio.h), so
// no frame waits for the audio device. When no device opens, or a file is missing or
// broken, it logs one line and stays silent; it never fails the game.
#pragma once
#include <filesystem>
#include <string>

#include "platform/audio/device_audio.h"

namespace kh {

class MixerAudio final : public DeviceAudio {
 public:
  static constexpr int kRate = 44100;  // the sound files' rate (tools/make_sounds.py)
  static constexpr int kChannels = 8;
  // The files carry their loudness (the music well under the effects): played as made.
  static constexpr int kFullVolume = 128;
  static constexpr int kMusicFadeInMs = 1500;
  static constexpr int kCrossFadeMs = 700;  // the old piece out, then the new one in

  // `dir` holds the sound files (content/Audio).
  // `library` names the SDL2_mixer file to load; empty for this build's own.
  explicit MixerAudio(std::filesystem::path dir, std::string library = {});
};

}  // namespace kh
