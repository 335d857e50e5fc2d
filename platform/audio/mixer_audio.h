// Sound through SDL2_mixer (loaded at run time: mixer_library.h): the effects loaded once the device opens and kept, the music
// streamed from its file and looped by the mixer's own thread (the game loop never wakes
// for it). Nothing is opened or loaded until startOutput(), which the desktop loop calls
// after the first frame is drawn, so start-up does not wait for the audio device. When no device opens, or a file
// is missing or broken, it logs one line and stays silent; it never fails the game.
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/audio_service.h"

struct Mix_Chunk;
namespace kh { struct MixerLibrary; }
typedef struct _Mix_Music Mix_Music;

namespace kh {

class MixerAudio final : public AudioService {
 public:
  static constexpr int kRate = 22050;  // the sound files' rate (tools/make_sounds.py)
  static constexpr int kChannels = 8;
  static constexpr int kMusicVolume = 40;  // of 128: quiet under the effects
  static constexpr int kMusicFadeInMs = 1500;

  // `dir` holds the sound files (content/Audio).
  // `library` names the SDL2_mixer file to load; empty for this build's own.
  explicit MixerAudio(std::filesystem::path dir, std::string library = {})
      : dir_(std::move(dir)), library_(std::move(library)) {}
  ~MixerAudio() override;

  void startOutput() override;
  // A device is open and sound can be heard.
  bool deviceOpen() const { return open_; }

 protected:
  void outputEffect(const std::string& effect) override;
  void outputMusic(bool playing) override;
  void outputMuted(bool muted) override;

 private:
  Mix_Chunk* chunk(const std::string& effect);

  std::filesystem::path dir_;
  std::string library_;
  const MixerLibrary* mix_ = nullptr;  // set once the library is loaded
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: could not be loaded
  Mix_Music* music_ = nullptr;
  bool musicTried_ = false;
  bool started_ = false;
  bool open_ = false;
};

}  // namespace kh
