#include "platform/audio/device_audio.h"

#include "platform/core/worker_threads.h"

namespace kh {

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
  open_.store(true, std::memory_order_release);
  if (wantMusic_) device_->setMusic(true);
}

void DeviceAudio::outputEffect(const std::string& effect) {
  if (deviceOpen()) device_->playEffect(effect);
}

void DeviceAudio::outputMusic(bool playing) {
  std::lock_guard<std::mutex> lock(music_);
  wantMusic_ = playing;
  if (deviceOpen()) device_->setMusic(playing);
}

void DeviceAudio::outputMuted(bool muted) {
  if (muted && deviceOpen()) device_->haltEffects();
}

}  // namespace kh
