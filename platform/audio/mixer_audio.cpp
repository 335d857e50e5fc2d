#include "platform/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>

#include "platform/audio/sound_names.h"
#include "platform/core/debug_log.h"

namespace kh {

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  if (music_) Mix_FreeMusic(music_);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::startOutput() {
  if (started_) return;
  started_ = true;
  const auto began = std::chrono::steady_clock::now();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    debugLog(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silent");
    return;
  }
  Mix_Init(MIX_INIT_OGG);  // the music loop; effects are WAV, which needs no decoder
  // Mono at the files' own rate: nothing to convert when loading, half the mixing of
  // stereo; SDL converts to the device's format on its own thread.
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 1, 512) != 0) {
    debugLog(std::string("audio: no audio device (") + Mix_GetError() + "); the game plays silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_VolumeMusic(kMusicVolume);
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
  const std::filesystem::path file = dir_ / (effect + ".wav");
  Mix_Chunk* c = Mix_LoadWAV(file.string().c_str());
  if (!c) debugLog("audio: cannot load the sound \"" + effect + "\" (" + Mix_GetError() + ")");
  chunks_.emplace(effect, c);  // a failure is not tried again
  return c;
}

void MixerAudio::outputEffect(const std::string& effect) {
  if (!open_) return;
  if (Mix_Chunk* c = chunk(effect)) Mix_PlayChannel(-1, c, 0);  // all channels busy: dropped
}

void MixerAudio::outputMusic(bool playing) {
  if (!open_) return;
  if (!playing) {
    if (Mix_PlayingMusic()) Mix_PauseMusic();  // resumed where it was
    return;
  }
  if (Mix_PausedMusic()) {
    Mix_ResumeMusic();
    return;
  }
  if (!musicTried_) {
    musicTried_ = true;
    const std::filesystem::path file = dir_ / (std::string(sound::kMusic) + ".ogg");
    music_ = Mix_LoadMUS(file.string().c_str());
    if (!music_) debugLog(std::string("audio: cannot load the music (") + Mix_GetError() + ")");
  }
  if (music_ && !Mix_PlayingMusic()) Mix_FadeInMusic(music_, -1, kMusicFadeInMs);
}

void MixerAudio::outputMuted(bool muted) {
  if (open_ && muted) Mix_HaltChannel(-1);  // effects still ringing stop at once
}

}  // namespace kh
