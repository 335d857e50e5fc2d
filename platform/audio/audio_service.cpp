/*
 * Keeps the sound state (mute, music, piece, volumes) and calls the output hooks only when a
 * request changes it, so an output need not filter repeats. Free functions forward to the one
 * installed service.
 */
#include "platform/audio/audio_service.h"

#include <algorithm>

namespace kh {

namespace {
AudioService* gCurrent = nullptr;
}

void AudioService::play(std::string_view effect) {
  ++asked_;
  if (muted_ || effect.empty()) return;
  ++played_;
  record_.emplace_back(effect);
  if (record_.size() > kRecordLength) record_.pop_front();
  // Passes the stored copy, since the caller's view need not be null-terminated or outlive the
  // call.
  outputEffect(record_.back());
}

void AudioService::setMusic(bool on) {
  const bool was = musicPlaying();
  music_ = on;
  // Compares what is heard, not the switch: turning music on while muted is only remembered, and
  // setMuted(false) starts it.
  if (musicPlaying() != was) outputMusic(musicPlaying());
}

void AudioService::setMuted(bool muted) {
  if (muted == muted_) return;
  const bool was = musicPlaying();
  muted_ = muted;
  outputMuted(muted);
  if (musicPlaying() != was) outputMusic(musicPlaying());
}

void AudioService::setMusicPiece(std::string_view piece) {
  if (piece == musicPiece()) return;
  piece_ = piece;
  outputPiece();
}

void AudioService::setVolumes(float effects, float music) {
  // Clamped before the comparison, so asking for 1.5 when the volume is already 1 changes nothing.
  effects = std::clamp(effects, 0.0f, 1.0f);
  music = std::clamp(music, 0.0f, 1.0f);
  if (effects == effectsVolume_ && music == musicVolume_) return;
  effectsVolume_ = effects;
  musicVolume_ = music;
  outputVolumes();
}

void AudioService::install(AudioService* service) { gCurrent = service; }
AudioService* AudioService::current() { return gCurrent; }

void playSound(std::string_view effect) {
  if (gCurrent) gCurrent->play(effect);
}

uint64_t soundsAsked() { return gCurrent ? gCurrent->asked() : 0; }

}  // namespace kh
