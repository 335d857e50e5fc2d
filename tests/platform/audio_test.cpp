// The sound service: what mute swallows, what the record keeps, and the SDL2_mixer
// service on a real (file-backed) device, on none, and with files missing; a slow device
// opening while frames go on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/audio/device_audio.h"
#include "platform/audio/sound_names.h"
#include "platform/core/debug_log.h"
#if KEYHOLE_AUDIO
#include "platform/audio/mixer_audio.h"
#endif

namespace kh {
namespace {

namespace fs = std::filesystem;
const fs::path kAudio = fs::path(KEYHOLE_CONTENT_DIR) / "Audio";

TEST(AudioService, MuteSwallowsEffectsAndMusicAndTheRecordKeepsWhatPlayed) {
  SilentAudio audio;
  audio.play(sound::kTap);
  audio.setMusic(true);
  EXPECT_TRUE(audio.musicPlaying());

  audio.setMuted(true);
  audio.play(sound::kUnlock);
  EXPECT_FALSE(audio.musicPlaying());
  EXPECT_TRUE(audio.musicOn());  // the wish is kept for when sound comes back

  audio.setMuted(false);
  audio.play(sound::kLeadOn);
  EXPECT_TRUE(audio.musicPlaying());

  EXPECT_EQ(audio.asked(), 3u);
  EXPECT_EQ(audio.played(), 2u);
  EXPECT_EQ(std::vector<std::string>(audio.record().begin(), audio.record().end()),
            (std::vector<std::string>{"tap", "lead_on"}));

  for (size_t i = 0; i < AudioService::kRecordLength + 5; ++i) audio.play(sound::kSnap);
  EXPECT_EQ(audio.record().size(), AudioService::kRecordLength);
  EXPECT_EQ(audio.played(), AudioService::kRecordLength + 7);
}

TEST(AudioService, PlaySoundGoesToTheInstalledServiceAndIsHarmlessWithout) {
  AudioService* before = AudioService::current();
  AudioService::install(nullptr);
  playSound(sound::kTap);
  EXPECT_EQ(soundsAsked(), 0u);

  SilentAudio audio;
  AudioService::install(&audio);
  playSound(sound::kHint);
  EXPECT_EQ(soundsAsked(), 1u);
  ASSERT_EQ(audio.record().size(), 1u);
  EXPECT_EQ(audio.record().back(), "hint");
  AudioService::install(before);
}

// A device that takes 300 ms to open (ALSA retrying with no card takes about 100) and
// writes down what it was asked, from whichever thread asked.
class SlowDevice final : public SoundDevice {
 public:
  struct Log {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::atomic<bool> opened{false};
    void add(std::string call) {
      std::lock_guard<std::mutex> lock(mutex);
      calls.push_back(std::move(call));
    }
    std::vector<std::string> taken() {
      std::lock_guard<std::mutex> lock(mutex);
      return std::exchange(calls, {});
    }
  };
  explicit SlowDevice(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  bool open() override {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    log_->add("open");
    log_->opened = true;
    return true;
  }
  void playEffect(const std::string& effect) override { log_->add("effect " + effect); }
  void setMusic(bool playing) override { log_->add(playing ? "music on" : "music off"); }
  void haltEffects() override { log_->add("halt"); }
  void setPiece(const std::string& piece) override { log_->add("piece " + piece); }

 private:
  std::shared_ptr<Log> log_;
};

TEST(DeviceAudio, SoundStartsAfterASlowOpenWhileFramesKeepComing) {
  auto log = std::make_shared<SlowDevice::Log>();
  DeviceAudio audio(std::make_unique<SlowDevice>(log));
  audio.setMusic(true);  // the rooms' music, asked for before the device opens
  audio.setMusicPiece(sound::kMusicRooms);
  audio.startOutput();
  EXPECT_FALSE(log->opened) << "startOutput() waited for the device";
  int frames = 0;
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       !audio.deviceOpen() && std::chrono::steady_clock::now() < giveUp; ++frames) {
    audio.play(sound::kTap);  // a frame's sound: recorded, not heard yet
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(audio.deviceOpen());
  EXPECT_GT(frames, 20) << "frames stopped while the device opened";
  EXPECT_EQ(audio.played(), uint64_t(frames));
  // No tap from before; the piece is set before the music starts.
  EXPECT_EQ(log->taken(), (std::vector<std::string>{"open", "piece music_rooms", "music on"}));

  audio.play(sound::kSnap);
  audio.setMuted(true);
  EXPECT_EQ(log->taken(), (std::vector<std::string>{"effect snap", "halt", "music off"}));
}

TEST(DeviceAudio, ADeviceThatFailsToOpenLeavesTheGameSilent) {
  struct Broken final : SoundDevice {
    bool open() override { return false; }
    void playEffect(const std::string&) override { ADD_FAILURE() << "played on a closed device"; }
    void setMusic(bool) override { ADD_FAILURE() << "music on a closed device"; }
    void haltEffects() override {}
  };
  DeviceAudio audio(std::make_unique<Broken>());
  audio.startOutput();
  audio.waitForOutput();
  EXPECT_FALSE(audio.deviceOpen());
  audio.setMusic(true);
  audio.play(sound::kTap);
  EXPECT_EQ(audio.played(), 1u);
}

TEST(AudioFiles, EveryEffectAndPieceIsInContentAndSmall) {
  const auto size = [](std::string_view name) {
    const fs::path file = kAudio / (std::string(name) + std::string(sound::kExtension));
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
    return fs::is_regular_file(file) ? fs::file_size(file) : 0;
  };
  uintmax_t effects = 0;
  for (std::string_view name : sound::kEffects) effects += size(name);
  EXPECT_LT(effects, 250'000u);  // all effects together: they arrive before the title in a browser
  for (std::string_view piece : sound::kMusicPieces) EXPECT_LT(size(piece), 400'000u) << piece;
}

TEST(AudioService, APieceChosenWhileSilentIsTheOneHeardLaterAndVolumesStayInRange) {
  SilentAudio audio;
  EXPECT_EQ(audio.musicPiece(), sound::kMusicTitle);
  audio.setMusicPiece(sound::kMusicRooms);
  audio.setMusic(true);
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_EQ(audio.musicPiece(), sound::kMusicRooms);
  audio.setVolumes(1.5f, -0.2f);
  EXPECT_EQ(audio.effectsVolume(), 1.0f);
  EXPECT_EQ(audio.musicVolume(), 0.0f);
}

#if KEYHOLE_AUDIO

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

bool logHas(const std::string& part) {
  for (const std::string& line : DebugLog::global().lines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(MixerAudio, PlaysEveryEffectAndTheMusicOnADevice) {
  // SDL's disk driver is a real device that writes what it mixes to a file.
  const fs::path out = fs::temp_directory_path() / ("keyhole_audio_" + std::to_string(getpid()) + ".raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "5");
  DebugLog::global().clear();
  {
    MixerAudio audio(kAudio);
    audio.setMusic(true);
    audio.play(sound::kTap);  // before the device opens: recorded, not heard
    EXPECT_FALSE(audio.deviceOpen());
    audio.startOutput();
    audio.waitForOutput();
    ASSERT_TRUE(audio.deviceOpen()) << SDL_GetError();
    for (std::string_view name : sound::kEffects) audio.play(name);
    SDL_Delay(300);
  }
  EXPECT_FALSE(logHas("cannot load")) << "a sound file is missing or broken";
  std::ifstream in(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(out);
  ASSERT_GT(bytes.size(), 1000u);
  bool heard = false;
  for (char b : bytes) heard = heard || b != 0;
  EXPECT_TRUE(heard) << "the device got only silence";
}

TEST(MixerAudio, ChangingPiecesCrossFadesAndEndsOnTheLastChosenEvenThroughMute) {
  const fs::path out = fs::temp_directory_path() / ("keyhole_fade_" + std::to_string(getpid()) + ".raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "5");
  DebugLog::global().clear();
  {
    MixerAudio audio(kAudio);
    audio.startOutput();
    audio.waitForOutput();
    ASSERT_TRUE(audio.deviceOpen()) << SDL_GetError();
    audio.setMusic(true);
    EXPECT_EQ(audio.heardPiece(), sound::kMusicTitle);
    audio.setMusicPiece(sound::kMusicRooms);  // fades the title out...
    EXPECT_EQ(audio.heardPiece(), sound::kMusicTitle);
    SDL_Delay(MixerAudio::kCrossFadeMs + 300);
    EXPECT_EQ(audio.heardPiece(), sound::kMusicRooms);  // ...and the rooms' piece in
    // Back and forth, then muted in the middle of a fade: unmuting plays the last choice.
    audio.setMusicPiece(sound::kMusicTitle);
    audio.setMusicPiece(sound::kMusicRooms);
    audio.setMusicPiece(sound::kMusicTitle);
    audio.setMuted(true);
    audio.setMuted(false);
    EXPECT_EQ(audio.heardPiece(), sound::kMusicTitle);
    audio.setMusicPiece(sound::kMusicRooms);
  }  // destroyed with a fade under way: its timer must find no service
  SDL_Delay(MixerAudio::kCrossFadeMs + 100);
  fs::remove(out);
  EXPECT_FALSE(logHas("cannot load the music"));
}

TEST(MixerAudio, NoDeviceNoLibraryOrMissingFilesMeanSilenceAndALogLine) {
  DebugLog::global().setEcho(false);
  DebugLog::global().clear();
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    MixerAudio audio(kAudio);
    audio.setMusic(true);
    audio.startOutput();
    audio.waitForOutput();
    EXPECT_FALSE(audio.deviceOpen());
    audio.play(sound::kTap);
    EXPECT_EQ(audio.played(), 1u);  // still recorded: the game runs on as if it were heard
    EXPECT_TRUE(logHas("no audio device"));
  }
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    MixerAudio audio(fs::temp_directory_path() / "keyhole-no-sounds-here");
    audio.startOutput();
    audio.waitForOutput();
    ASSERT_TRUE(audio.deviceOpen());
    audio.setMusic(true);
    audio.play(sound::kTap);
    audio.play(sound::kTap);  // a file that failed is not tried again
    audio.setMuted(true);
    audio.setMuted(false);
  }
  {
    MixerAudio audio(kAudio, "libkeyhole-no-such-mixer.so");  // an install without the sound library
    audio.setMusic(true);
    audio.startOutput();
    audio.waitForOutput();
    EXPECT_FALSE(audio.deviceOpen());
    audio.play(sound::kTap);
    audio.setMuted(true);
    EXPECT_EQ(audio.played(), 1u);
    EXPECT_TRUE(logHas("the sound library cannot be loaded"));
  }
  DebugLog::global().setEcho(true);
  EXPECT_TRUE(logHas("cannot load the music"));
  int tapFailures = 0;
  for (const std::string& line : DebugLog::global().lines()) tapFailures += line.find("sound \"tap\"") != std::string::npos;
  EXPECT_EQ(tapFailures, 1);
}

#endif  // KEYHOLE_AUDIO

}  // namespace
}  // namespace kh
