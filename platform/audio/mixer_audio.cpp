#include "platform/audio/mixer_audio.h"

#include <SDL.h>

#include <chrono>

#include "platform/audio/mixer_library.h"
#include "platform/audio/sound_names.h"
#include "platform/core/debug_log.h"

namespace kh {

MixerAudio::~MixerAudio() {
  if (!open_) return;
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  for (auto& [name, c] : chunks_)
    if (c) mix_->FreeChunk(c);
  if (music_) mix_->FreeMusic(music_);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    debugLog(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silent");
    return;
  }
  mix_->Init(MIX_INIT_OGG);  // the music loop; effects are WAV, which needs no decoder
  // Mono at the files' own rate: nothing to convert when loading, half the mixing of
  // stereo; SDL converts to the device's format on its own thread.
  if (mix_->OpenAudio(kRate, MIX_DEFAULT_FORMAT, 1, 512) != 0) {
    debugLog(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silent");
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  mix_->AllocateChannels(kChannels);
  mix_->VolumeMusic(kMusicVolume);
  if (musicPlaying()) outputMusic(true);
  // Every effect now, while the title screen waits for the player, so no first play of a
  // sound stalls a frame later on (loading converts it to the device's format).
  for (std::string_view name : sound::kEffects) chunk(std::string(name));
  const char* driver = SDL_GetCurrentAudioDriver();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
  debugLog(std::string("audio: playing through ") + (driver ? driver : "an unnamed driver") + ", ready in " +
           std::to_string(ms.count()) + " ms");
}

Mix_Chunk* MixerAudio::chunk(const std::string& effect) {
  if (auto it = chunks_.find(effect); it != chunks_.end()) return it->second;
  // The browser's package holds the effects as Ogg Vorbis, smaller to download.
  std::filesystem::path file = dir_ / (effect + ".wav");
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) file.replace_extension(".ogg");
  Mix_Chunk* c = mix_->LoadWAV(file.string().c_str());
  if (!c) debugLog("audio: cannot load the sound \"" + effect + "\" (" + SDL_GetError() + ")");
  chunks_.emplace(effect, c);  // a failure is not tried again
  return c;
}

void MixerAudio::outputEffect(const std::string& effect) {
  if (!open_) return;
  if (Mix_Chunk* c = chunk(effect)) mix_->PlayChannel(-1, c, 0);  // all channels busy: dropped
}

void MixerAudio::outputMusic(bool playing) {
  if (!open_) return;
  if (!playing) {
    if (mix_->PlayingMusic()) mix_->PauseMusic();  // resumed where it was
    return;
  }
  if (mix_->PausedMusic()) {
    mix_->ResumeMusic();
    return;
  }
  if (!musicTried_) {
    musicTried_ = true;
    const std::filesystem::path file = dir_ / (std::string(sound::kMusic) + ".ogg");
    music_ = mix_->LoadMUS(file.string().c_str());
    if (!music_) debugLog(std::string("audio: cannot load the music (") + SDL_GetError() + ")");
  }
  if (music_ && !mix_->PlayingMusic()) mix_->FadeInMusic(music_, -1, kMusicFadeInMs);
}

void MixerAudio::outputMuted(bool muted) {
  if (open_ && muted) mix_->HaltChannel(-1);  // effects still ringing stop at once
}

}  // namespace kh
