#include "platform/audio/mixer_audio.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/audio/alsa_quiet.h"
#include "platform/audio/mixer_library.h"
#include "platform/audio/sound_names.h"
#include "platform/core/debug_log.h"

namespace kh {

namespace {

class MixerDevice;

// The cross-fade's state shared with SDL's timer thread. It is static so that a timer that
// fires while its device is being destroyed finds no device rather than a freed one.
struct PieceFade {
  static std::mutex& lock() {
    static std::mutex m;
    return m;
  }
  static MixerDevice*& owner() {
    static MixerDevice* o = nullptr;
    return o;
  }
  static Uint32 fadedOut(Uint32 interval, void* param);
};

class MixerDevice final : public SoundDevice {
 public:
  MixerDevice(std::filesystem::path dir, std::string library) : dir_(std::move(dir)), library_(std::move(library)) {}

  ~MixerDevice() override {
    if (!open_) return;
    {
      std::lock_guard guard(PieceFade::lock());
      cancelFade();
      if (PieceFade::owner() == this) PieceFade::owner() = nullptr;
    }
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (auto& [name, c] : chunks_)
      if (c) mix_->FreeChunk(c);
    for (auto& [name, m] : music_) mix_->FreeMusic(m);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
  }

  bool open() override {
    const auto began = std::chrono::steady_clock::now();
    std::string why;
    mix_ = MixerLibrary::open(library_.empty() ? MixerLibrary::defaultName() : library_, why);
    if (!mix_) {
      errorLog("audio: the sound library cannot be loaded (" + why + "); the game plays silent");
      return false;
    }
    silenceAlsaErrors();  // its failures are told in the one line below
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) {
      debugLog(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silent");
      return false;
    }
    mix_->Init(MIX_INIT_OGG);  // every sound is Ogg Vorbis
    // Stereo at the files' own rate: the effects (mono) are decoded once as they load, the
    // music as it plays; SDL converts to the device's format on its own thread.
    if (mix_->OpenAudio(MixerAudio::kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      debugLog(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silent");
      mix_->Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
      return false;
    }
    open_ = true;
    mix_->AllocateChannels(MixerAudio::kChannels);
    // Every effect and both pieces now, so no first play of a sound stalls a frame later on
    // (loading decodes it to the device's format).
    for (std::string_view name : sound::kEffects) loadChunk(std::string(name));
    {
      std::lock_guard guard(PieceFade::lock());
      PieceFade::owner() = this;
      for (std::string_view piece : sound::kMusicPieces) music(std::string(piece));
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    debugLog(std::string("audio: playing through ") + (driver ? driver : "an unnamed driver") + ", ready in " +
             std::to_string(ms.count()) + " ms");
    return true;
  }

  void playEffect(const std::string& effect) override {
    auto it = chunks_.find(effect);
    Mix_Chunk* c = it != chunks_.end() ? it->second : loadChunk(effect);
    if (c) mix_->PlayChannel(-1, c, 0);  // all channels busy: dropped
  }

  void setMusic(bool playing) override {
    std::lock_guard guard(PieceFade::lock());
    musicOn_ = playing;
    if (!playing) {
      if (fadeTimer_ != 0) {  // between two pieces: the next one starts afresh
        cancelFade();
        mix_->HaltMusic();
        mixerPiece_.clear();
      } else if (mix_->PlayingMusic()) {
        mix_->PauseMusic();  // resumed where it was
      }
      return;
    }
    if (fadeTimer_ != 0) return;  // the fade under way starts the wanted piece
    if (mix_->PausedMusic() && mixerPiece_ == wantedPiece_) {
      mix_->ResumeMusic();
      return;
    }
    if (mix_->PlayingMusic() && mixerPiece_ == wantedPiece_) return;
    startPiece(MixerAudio::kMusicFadeInMs);  // also a piece that failed to load before
  }

  void setPiece(const std::string& piece) override {
    std::lock_guard guard(PieceFade::lock());
    wantedPiece_ = piece;
    if (!musicOn_ || fadeTimer_ != 0) return;  // heard later, or when the fade ends
    if (mixerPiece_ == piece) return;
    if (!mix_->PlayingMusic() || mix_->PausedMusic()) {
      startPiece(MixerAudio::kMusicFadeInMs);
      return;
    }
    mix_->FadeOutMusic(MixerAudio::kCrossFadeMs);
    fadeTimer_ = SDL_AddTimer(MixerAudio::kCrossFadeMs + 20, &PieceFade::fadedOut, nullptr);
    if (fadeTimer_ == 0) startPiece(MixerAudio::kMusicFadeInMs);  // no timer: straight to the new piece
  }

  void setVolumes(float effects, float music) override {
    mix_->Volume(-1, static_cast<int>(std::lround(MixerAudio::kFullVolume * effects)));
    mix_->VolumeMusic(static_cast<int>(std::lround(MixerAudio::kFullVolume * music)));
  }

  std::string heardPiece() const override {
    std::lock_guard guard(PieceFade::lock());
    return mixerPiece_;
  }

  void haltEffects() override { mix_->HaltChannel(-1); }

  void reloadMissing() override {
    for (auto& [name, c] : chunks_)
      if (!c) c = mix_->LoadWAV((dir_ / (name + std::string(sound::kExtension))).string().c_str());
  }

  // On SDL's timer thread, with the fade's lock held: the old piece has faded out.
  Uint32 fadeEnded() {
    if (fadeTimer_ == 0) return 0;
    if (mix_->PlayingMusic()) return 20;  // the device lags: look again soon
    fadeTimer_ = 0;
    if (musicOn_) startPiece(MixerAudio::kCrossFadeMs);
    return 0;
  }

 private:
  Mix_Chunk* loadChunk(const std::string& effect) {
    const std::filesystem::path file = dir_ / (effect + std::string(sound::kExtension));
    Mix_Chunk* c = mix_->LoadWAV(file.string().c_str());  // reads Ogg Vorbis too
    if (!c) debugLog("audio: cannot load the sound \"" + effect + "\" (" + SDL_GetError() + ")");
    chunks_.emplace(effect, c);  // a failure is tried again only when files arrive
    return c;
  }

  // The calls below run with the fade's lock held.
  Mix_Music* music(const std::string& piece) {
    if (auto it = music_.find(piece); it != music_.end()) return it->second;
    const std::filesystem::path file = dir_ / (piece + std::string(sound::kExtension));
    Mix_Music* m = mix_->LoadMUS(file.string().c_str());
    // Not kept when it failed: the browser's music arrives after the game starts.
    if (!m) debugLog("audio: cannot load the music \"" + piece + "\" (" + SDL_GetError() + ")");
    else music_.emplace(piece, m);
    return m;
  }

  void startPiece(int fadeMs) {
    mixerPiece_ = wantedPiece_;
    if (Mix_Music* m = music(wantedPiece_)) mix_->FadeInMusic(m, -1, fadeMs);
  }

  void cancelFade() {
    if (fadeTimer_ == 0) return;
    SDL_RemoveTimer(fadeTimer_);
    fadeTimer_ = 0;
  }

  std::filesystem::path dir_;
  std::string library_;
  const MixerLibrary* mix_ = nullptr;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: could not be loaded
  std::map<std::string, Mix_Music*, std::less<>> music_;   // the pieces loaded
  bool open_ = false;
  // Under the fade's lock:
  bool musicOn_ = false;                          // the game wants music heard
  std::string wantedPiece_{sound::kMusicTitle};   // the piece to be heard
  std::string mixerPiece_;                        // the piece the mixer holds, playing or paused
  SDL_TimerID fadeTimer_ = 0;                     // the timer that starts the next piece
};

Uint32 PieceFade::fadedOut(Uint32 /*interval*/, void* /*param*/) {
  std::lock_guard guard(lock());
  return owner() ? owner()->fadeEnded() : 0;
}

}  // namespace

MixerAudio::MixerAudio(std::filesystem::path dir, std::string library)
    : DeviceAudio(std::make_unique<MixerDevice>(std::move(dir), std::move(library))) {}

}  // namespace kh
