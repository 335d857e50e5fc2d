#include "platform/audio/mixer_audio.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <mutex>

#include "platform/audio/alsa_quiet.h"
#include "platform/audio/mixer_library.h"
#include "platform/audio/sound_names.h"
#include "platform/core/debug_log.h"

namespace kh {

// The cross-fade's state shared with SDL's timer thread. It is static so that a timer
// that fires while its service is being destroyed finds no service rather than a freed one.
struct PieceFade {
  static std::mutex& lock() {
    static std::mutex m;
    return m;
  }
  static MixerAudio*& owner() {
    static MixerAudio* o = nullptr;
    return o;
  }
  static Uint32 fadedOut(Uint32 /*interval*/, void* /*param*/) {
    std::lock_guard guard(lock());
    if (MixerAudio* audio = owner(); audio && audio->fadeTimer_ != 0) {
      if (audio->mix_->PlayingMusic()) return 20;  // the device lags: look again soon
      audio->fadeTimer_ = 0;
      audio->startPiece(MixerAudio::kCrossFadeMs);
    }
    return 0;  // once
  }
};

MixerAudio::~MixerAudio() {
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
  for (auto& [name, m] : music_)
    if (m) mix_->FreeMusic(m);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
}

void MixerAudio::startOutput() {
  if (started_) return;
  started_ = true;
  const auto began = std::chrono::steady_clock::now();
  std::string why;
  mix_ = MixerLibrary::open(library_.empty() ? MixerLibrary::defaultName() : library_, why);
  if (!mix_) {
    errorLog("audio: the sound library cannot be loaded (" + why + "); the game plays silent");
    return;
  }
  silenceAlsaErrors();  // its failures are told in the one line below
  if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) {
    debugLog(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silent");
    return;
  }
  mix_->Init(MIX_INIT_OGG);  // every sound is Ogg Vorbis
  // Stereo at the files' own rate: the effects (mono) are loaded converted once, the music
  // is decoded as it plays; SDL converts to the device's format on its own thread.
  if (mix_->OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    debugLog(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silent");
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
    return;
  }
  open_ = true;
  {
    std::lock_guard guard(PieceFade::lock());
    PieceFade::owner() = this;
  }
  mix_->AllocateChannels(kChannels);
  outputVolumes();
  if (musicPlaying()) outputMusic(true);
  // Every effect now, while the title screen waits for the player, so no first play of a
  // sound stalls a frame later on (loading decodes it to the device's format).
  for (std::string_view name : sound::kEffects) chunk(std::string(name));
  const char* driver = SDL_GetCurrentAudioDriver();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
  debugLog(std::string("audio: playing through ") + (driver ? driver : "an unnamed driver") + ", ready in " +
           std::to_string(ms.count()) + " ms");
}

Mix_Chunk* MixerAudio::chunk(const std::string& effect) {
  if (auto it = chunks_.find(effect); it != chunks_.end()) return it->second;
  const std::filesystem::path file = dir_ / (effect + std::string(sound::kExtension));
  Mix_Chunk* c = mix_->LoadWAV(file.string().c_str());  // reads Ogg Vorbis too
  if (!c) debugLog("audio: cannot load the sound \"" + effect + "\" (" + SDL_GetError() + ")");
  chunks_.emplace(effect, c);  // a failure is not tried again
  return c;
}

Mix_Music* MixerAudio::music(const std::string& piece) {
  if (auto it = music_.find(piece); it != music_.end()) return it->second;
  const std::filesystem::path file = dir_ / (piece + std::string(sound::kExtension));
  Mix_Music* m = mix_->LoadMUS(file.string().c_str());
  if (!m) debugLog("audio: cannot load the music \"" + piece + "\" (" + SDL_GetError() + ")");
  music_.emplace(piece, m);
  return m;
}

std::string MixerAudio::heardPiece() const {
  std::lock_guard guard(PieceFade::lock());
  return mixerPiece_;
}

void MixerAudio::startPiece(int fadeMs) {
  mixerPiece_ = wantedPiece_;
  if (Mix_Music* m = music(wantedPiece_)) mix_->FadeInMusic(m, -1, fadeMs);
}

void MixerAudio::cancelFade() {
  if (fadeTimer_ == 0) return;
  SDL_RemoveTimer(fadeTimer_);
  fadeTimer_ = 0;
}

void MixerAudio::outputEffect(const std::string& effect) {
  if (!open_) return;
  if (Mix_Chunk* c = chunk(effect)) mix_->PlayChannel(-1, c, 0);  // all channels busy: dropped
}

void MixerAudio::outputMusic(bool playing) {
  if (!open_) return;
  std::lock_guard guard(PieceFade::lock());
  wantedPiece_ = musicPiece();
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
  if (mix_->PausedMusic() && mixerPiece_ == wantedPiece_) {
    mix_->ResumeMusic();
    return;
  }
  startPiece(kMusicFadeInMs);
}

void MixerAudio::outputPiece() {
  if (!open_) return;
  std::lock_guard guard(PieceFade::lock());
  wantedPiece_ = musicPiece();
  if (fadeTimer_ != 0) return;  // the fade under way starts the piece wanted when it ends
  if (!mix_->PlayingMusic() || mix_->PausedMusic()) {
    startPiece(kMusicFadeInMs);
    return;
  }
  mix_->FadeOutMusic(kCrossFadeMs);
  fadeTimer_ = SDL_AddTimer(kCrossFadeMs + 20, &PieceFade::fadedOut, nullptr);
  if (fadeTimer_ == 0) startPiece(kMusicFadeInMs);  // no timer: straight to the new piece
}

void MixerAudio::outputMuted(bool muted) {
  if (open_ && muted) mix_->HaltChannel(-1);  // effects still ringing stop at once
}

void MixerAudio::outputVolumes() {
  if (!open_) return;
  mix_->Volume(-1, static_cast<int>(std::lround(kFullVolume * effectsVolume())));
  mix_->VolumeMusic(static_cast<int>(std::lround(kFullVolume * musicVolume())));
}

}  // namespace kh
