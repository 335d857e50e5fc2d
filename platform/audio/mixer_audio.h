// Sound through SDL2_mixer (loaded at run time: mixer_library.h): the effects loaded once the device opens and kept, the music
// streamed from its file and looped by the mixer's own thread (the game loop never wakes
// for it). A change of piece fades the old one out and the new one in; SDL's timer
// thread starts the new one, so the game loop does not wait for the fade either. Nothing is opened or loaded until startOutput(), which the desktop loop calls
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
  static constexpr int kRate = 44100;  // the sound files' rate (tools/make_sounds.py)
  static constexpr int kChannels = 8;
  // The files carry their loudness (the music well under the effects): played as made.
  static constexpr int kFullVolume = 128;
  static constexpr int kMusicFadeInMs = 1500;
  static constexpr int kCrossFadeMs = 700;  // the old piece out, then the new one in

  // `dir` holds the sound files (content/Audio).
  // `library` names the SDL2_mixer file to load; empty for this build's own.
  explicit MixerAudio(std::filesystem::path dir, std::string library = {})
      : dir_(std::move(dir)), library_(std::move(library)) {}
  ~MixerAudio() override;

  void startOutput() override;
  // A device is open and sound can be heard.
  bool deviceOpen() const { return open_; }
  // The piece the mixer holds now (empty before any): during a fade, still the old one.
  std::string heardPiece() const;

 protected:
  void outputEffect(const std::string& effect) override;
  void outputMusic(bool playing) override;
  void outputMuted(bool muted) override;
  void outputPiece() override;
  void outputVolumes() override;

 private:
  friend struct PieceFade;
  Mix_Chunk* chunk(const std::string& effect);
  // The music calls below run with the fade's lock held (the timer thread shares them).
  Mix_Music* music(const std::string& piece);
  void startPiece(int fadeMs);
  void cancelFade();

  std::filesystem::path dir_;
  std::string library_;
  const MixerLibrary* mix_ = nullptr;  // set once the library is loaded
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: could not be loaded
  std::map<std::string, Mix_Music*, std::less<>> music_;  // null: could not be loaded
  std::string wantedPiece_;   // the piece to be heard
  std::string mixerPiece_;    // the piece the mixer holds, playing or paused
  int fadeTimer_ = 0;         // SDL's id of the timer that starts the next piece
  bool started_ = false;
  bool open_ = false;
};

}  // namespace kh
