/*
 * Fills a table of SDL2_mixer function pointers and hands it out only when complete. open() looks
 * the name up in a process-wide cache and, on the first request, has openNow() build the entry. An
 * entry's error text doubles as its state: empty means the table may be used.
 */
#include "platform/audio/mixer_library.h"

#include <SDL.h>

#include <map>
#include <mutex>

namespace kh {

namespace {

struct Opened {
  MixerLibrary library;
  std::string error;  // empty when the library is usable
};

// Looks up one symbol and casts it to the pointer type of `into`. Only the first failure is
// recorded: if Mix_Quit and Mix_Volume are both absent, error reads "it has no Mix_Quit".
template <typename F>
bool find(void* object, const char* symbol, F& into, std::string& error) {
  into = reinterpret_cast<F>(SDL_LoadFunction(object, symbol));
  if (!into && error.empty()) error = std::string("it has no ") + symbol;
  return into != nullptr;
}

#ifdef __EMSCRIPTEN__
// The browser build links the library: its functions are at hand.
Opened openNow(const std::string&) {
  // The error stays empty, so open() succeeds here whatever name it is given.
  Opened o;
  MixerLibrary& m = o.library;
  m.Init = Mix_Init;
  m.Quit = Mix_Quit;
  m.OpenAudio = Mix_OpenAudio;
  m.CloseAudio = Mix_CloseAudio;
  m.AllocateChannels = Mix_AllocateChannels;
  m.VolumeMusic = Mix_VolumeMusic;
  m.LoadWAV = Mix_LoadWAV;
  m.FreeChunk = Mix_FreeChunk;
  m.PlayChannel = Mix_PlayChannel;
  m.HaltChannel = Mix_HaltChannel;
  m.LoadMUS = Mix_LoadMUS;
  m.FreeMusic = Mix_FreeMusic;
  m.FadeInMusic = Mix_FadeInMusic;
  m.FadeOutMusic = Mix_FadeOutMusic;
  m.Volume = Mix_Volume;
  m.HaltMusic = Mix_HaltMusic;
  m.PauseMusic = Mix_PauseMusic;
  m.ResumeMusic = Mix_ResumeMusic;
  m.PlayingMusic = Mix_PlayingMusic;
  m.PausedMusic = Mix_PausedMusic;
  return o;
}
#else
Opened openNow(const std::string& name) {
  Opened o;
  void* object = SDL_LoadObject(name.c_str());
  if (!object) {
    o.error = SDL_GetError();
    return o;
  }
  MixerLibrary& m = o.library;
  std::string& e = o.error;
  find(object, "Mix_Init", m.Init, e);
  find(object, "Mix_Quit", m.Quit, e);
  find(object, "Mix_OpenAudio", m.OpenAudio, e);
  find(object, "Mix_CloseAudio", m.CloseAudio, e);
  find(object, "Mix_AllocateChannels", m.AllocateChannels, e);
  find(object, "Mix_VolumeMusic", m.VolumeMusic, e);
  find(object, "Mix_LoadWAV", m.LoadWAV, e);
  find(object, "Mix_FreeChunk", m.FreeChunk, e);
  find(object, "Mix_PlayChannel", m.PlayChannel, e);
  find(object, "Mix_HaltChannel", m.HaltChannel, e);
  find(object, "Mix_LoadMUS", m.LoadMUS, e);
  find(object, "Mix_FreeMusic", m.FreeMusic, e);
  find(object, "Mix_FadeInMusic", m.FadeInMusic, e);
  find(object, "Mix_FadeOutMusic", m.FadeOutMusic, e);
  find(object, "Mix_Volume", m.Volume, e);
  find(object, "Mix_HaltMusic", m.HaltMusic, e);
  find(object, "Mix_PauseMusic", m.PauseMusic, e);
  find(object, "Mix_ResumeMusic", m.ResumeMusic, e);
  find(object, "Mix_PlayingMusic", m.PlayingMusic, e);
  find(object, "Mix_PausedMusic", m.PausedMusic, e);
  // One missing function rejects the whole library. The pointers already found dangle after this,
  // and the error keeps open() from returning them.
  if (!e.empty()) SDL_UnloadObject(object);
  return o;
}
#endif

}  // namespace

const char* MixerLibrary::defaultName() { return KEYHOLE_MIXER_LIBRARY; }

const MixerLibrary* MixerLibrary::open(const std::string& name, std::string& error) {
  static std::mutex lock;
  // Map entries do not move, so a table already returned stays valid as other names are added.
  static std::map<std::string, Opened> opened;  // a name is tried once
  // Held through the load, so two threads asking for the same name load it once.
  std::lock_guard<std::mutex> hold(lock);
  auto it = opened.find(name);
  // Failures are stored too: a later call gets the same error without another attempt.
  if (it == opened.end()) it = opened.emplace(name, openNow(name)).first;
  // Overwritten on success as well, which clears any text the caller had there.
  error = it->second.error;
  return error.empty() ? &it->second.library : nullptr;
}

}  // namespace kh
