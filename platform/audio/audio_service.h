// The game's sound: effects played by name and a looped piece of music, behind one
// interface, with a master mute and a volume each for effects and music. The host installs one service (AudioService::install); the shell and the
// mechanisms reach it through playSound(), which does nothing when none is installed, so
// code that plays a sound never needs to know whether there is a speaker.
//
// Rules a caller must know:
// - Effect names are the files of content/Audio without the extension (sound_names.h).
// - A muted service plays no effect and no music; unmuting resumes the music if it is on.
// - The music plays the piece last chosen (the title's until another is); choosing another
//   while it plays cross-fades to it.
// - Volumes run from 0 to 1 and scale what is heard, not what is recorded.
// - Every service records what it played (not what mute swallowed), so headless runs and
//   tests can check it; asked() counts every request, muted or not.
// - Nothing here fails loudly: a missing file or device is a log line and silence.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/audio/sound_names.h"

namespace kh {

class AudioService {
 public:
  static constexpr size_t kRecordLength = 256;  // effects remembered for checks

  virtual ~AudioService() = default;

  void play(std::string_view effect);
  void setMusic(bool on);
  void setMuted(bool muted);
  void setMusicPiece(std::string_view piece);
  void setVolumes(float effects, float music);
  bool muted() const { return muted_; }
  const std::string& musicPiece() const { return piece_; }
  float effectsVolume() const { return effectsVolume_; }
  float musicVolume() const { return musicVolume_; }
  bool musicOn() const { return music_; }
  // Music is heard: on and not muted.
  bool musicPlaying() const { return music_ && !muted_; }

  // Opens the output (a device), off the start-up path; the silent service has none.
  virtual void startOutput() {}
  // Sound files that were missing have arrived (the browser fetches the music after the
  // title): what the game wants heard plays now.
  virtual void filesArrived() {}

  // What was played, oldest first: the last kRecordLength names; played() counts them all.
  const std::deque<std::string>& record() const { return record_; }
  uint64_t played() const { return played_; }
  uint64_t asked() const { return asked_; }

  // The service playSound() uses; null uninstalls. The caller keeps ownership.
  static void install(AudioService* service);
  static AudioService* current();

 protected:
  virtual void outputEffect(const std::string& /*effect*/) {}
  // The music should now be heard (true) or not (false).
  virtual void outputMusic(bool /*playing*/) {}
  // Mute came on (effects still ringing stop) or went off.
  virtual void outputMuted(bool /*muted*/) {}
  // Another piece was chosen, heard now or later.
  virtual void outputPiece() {}
  virtual void outputVolumes() {}

 private:
  std::deque<std::string> record_;
  uint64_t played_ = 0;
  uint64_t asked_ = 0;
  std::string piece_{sound::kMusicTitle};
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  bool muted_ = false;
  bool music_ = false;
};

// Plays nothing and records everything: headless runs, tests, builds without audio.
class SilentAudio final : public AudioService {};

// Plays an effect through the installed service; nothing when none is installed.
void playSound(std::string_view effect);
// Effects asked for so far (0 when no service is installed): a caller that wants a
// default sound only when nothing else spoke compares it before and after.
uint64_t soundsAsked();

}  // namespace kh
