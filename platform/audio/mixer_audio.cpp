#include "platform/audio/mixer_audio.h"

#include <SDL.h>

#include <chrono>
#include <map>

#include "platform/audio/mixer_library.h"
#include "platform/audio/sound_names.h"
#include "platform/core/debug_log.h"

namespace kh {

namespace {

class MixerDevice final : public SoundDevice {
 public:
  MixerDevice(std::filesystem::path dir, std::string library) : dir_(std::move(dir)), library_(std::move(library)) {}

  ~MixerDevice() override {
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

  bool open() override {
    const auto began = std::chrono::steady_clock::now();
    std::string why;
    mix_ = MixerLibrary::open(library_.empty() ? MixerLibrary::defaultName() : library_, why);
    if (!mix_) {
      errorLog("audio: the sound library cannot be loaded (" + why + "); the game plays silent");
      return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      debugLog(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silent");
      return false;
    }
    mix_->Init(MIX_INIT_OGG);  // the music loop; effects are WAV, which needs no decoder
    // Mono at the files' own rate: nothing to convert when loading, half the mixing of
    // stereo; SDL converts to the device's format on its own thread.
    if (mix_->OpenAudio(MixerAudio::kRate, MIX_DEFAULT_FORMAT, 1, 512) != 0) {
      debugLog(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silent");
      mix_->Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    open_ = true;
    mix_->AllocateChannels(MixerAudio::kChannels);
    mix_->VolumeMusic(MixerAudio::kMusicVolume);
    // Every effect and the music now, so no first play of a sound stalls a frame later on
    // (loading converts it to the device's format).
    for (std::string_view name : sound::kEffects) loadChunk(std::string(name));
    const std::filesystem::path file = dir_ / (std::string(sound::kMusic) + ".ogg");
    music_ = mix_->LoadMUS(file.string().c_str());
    if (!music_) debugLog(std::string("audio: cannot load the music (") + SDL_GetError() + ")");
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
    if (!playing) {
      if (mix_->PlayingMusic()) mix_->PauseMusic();  // resumed where it was
      return;
    }
    if (mix_->PausedMusic()) mix_->ResumeMusic();
    else if (music_ && !mix_->PlayingMusic()) mix_->FadeInMusic(music_, -1, MixerAudio::kMusicFadeInMs);
  }

  void haltEffects() override { mix_->HaltChannel(-1); }

 private:
  Mix_Chunk* loadChunk(const std::string& effect) {
    const std::filesystem::path file = dir_ / (effect + ".wav");
    Mix_Chunk* c = mix_->LoadWAV(file.string().c_str());
    if (!c) debugLog("audio: cannot load the sound \"" + effect + "\" (" + SDL_GetError() + ")");
    chunks_.emplace(effect, c);  // a failure is not tried again
    return c;
  }

  std::filesystem::path dir_;
  std::string library_;
  const MixerLibrary* mix_ = nullptr;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: could not be loaded
  Mix_Music* music_ = nullptr;
  bool open_ = false;
};

}  // namespace

MixerAudio::MixerAudio(std::filesystem::path dir, std::string library)
    : DeviceAudio(std::make_unique<MixerDevice>(std::move(dir), std::move(library))) {}

}  // namespace kh
