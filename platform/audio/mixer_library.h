// SDL2_mixer, opened at run time rather than linked. The library and what it pulls in
// (decoders, a synthesiser, sound-server clients: some thirty shared libraries) cost a
// launch about 9 ms and 3 MiB before the first frame; sound starts only after it,
// so the game loads them then. Calls go through the pointers below, named as the
// library's own functions.
#pragma once
#include <SDL_mixer.h>

#include <string>

namespace kh {

struct MixerLibrary {
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_FadeInMusic) FadeInMusic = nullptr;
  decltype(&Mix_FadeOutMusic) FadeOutMusic = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_PausedMusic) PausedMusic = nullptr;

  // The library this build plays through (its run-time file name).
  static const char* defaultName();

  // Opens the library `name` once per process and finds every function; null, with the
  // reason in `error`, when it is missing or lacks one. The library stays loaded: its
  // threads may outlive a service.
  static const MixerLibrary* open(const std::string& name, std::string& error);
};

}  // namespace kh
