/*
 * Keeps the game's latest wishes for music, piece and volumes under music_ and forwards them once
 * the device is open. openDevice() sets open_ and replays those wishes under the same lock, so a
 * concurrent change is either included in the replay or sent straight to the device afterwards.
 * startOutput() begins the open, and waitForOutput() joins it.
 */
#include "platform/audio/device_audio.h"

#include "platform/core/worker_threads.h"

namespace kh {

// The opener uses this object's members, so it must be joined before any of them goes.
DeviceAudio::~DeviceAudio() {
  waitForOutput();
  device_.reset();  // closes the device before the base goes
}

void DeviceAudio::startOutput() {
  if (started_) return;
  started_ = true;
  if (kWorkerThreads)
    opener_ = std::thread([this] {
      openDevice();
      endSdlOnThisThread();
    });
  else openDevice();
}

void DeviceAudio::waitForOutput() {
  if (opener_.joinable()) opener_.join();
}

void DeviceAudio::openDevice() {
  if (!device_->open()) return;
  std::lock_guard<std::mutex> lock(music_);
  // Set only after open() succeeded: outputEffect() checks this flag without taking the lock.
  open_.store(true, std::memory_order_release);
  device_->setVolumes(wantEffects_, wantMusicVolume_);
  device_->setPiece(wantPiece_);
  if (wantMusic_) device_->setMusic(true);
}

void DeviceAudio::filesArrived() {
  std::lock_guard<std::mutex> lock(music_);
  if (!deviceOpen()) return;  // the open loads them all
  device_->reloadMissing();
  if (wantMusic_) device_->setMusic(true);  // a piece that failed to load is tried again
}

std::string DeviceAudio::heardPiece() const {
  std::lock_guard<std::mutex> lock(music_);
  return deviceOpen() ? device_->heardPiece() : std::string();
}

void DeviceAudio::outputEffect(const std::string& effect) {
  if (deviceOpen()) device_->playEffect(effect);
}

void DeviceAudio::outputMusic(bool playing) {
  std::lock_guard<std::mutex> lock(music_);
  wantMusic_ = playing;
  if (deviceOpen()) device_->setMusic(playing);
}

void DeviceAudio::outputPiece() {
  std::lock_guard<std::mutex> lock(music_);
  wantPiece_ = musicPiece();
  if (deviceOpen()) device_->setPiece(wantPiece_);
}

void DeviceAudio::outputVolumes() {
  std::lock_guard<std::mutex> lock(music_);
  wantEffects_ = effectsVolume();
  wantMusicVolume_ = musicVolume();
  if (deviceOpen()) device_->setVolumes(wantEffects_, wantMusicVolume_);
}

// Unmuting needs nothing here, as halted effects are not resumed.
void DeviceAudio::outputMuted(bool muted) {
  if (muted && deviceOpen()) device_->haltEffects();
}

}  // namespace kh
