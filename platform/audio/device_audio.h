// Sound through a device that may be slow to open (a sound server that answers late, ALSA
// retrying when there is no card): startOutput() opens it on a worker thread, which also
// loads every effect and the music, and returns at once, so no frame waits for it. Sound
// starts when the device is ready: the music, its piece and the volumes the game asked for
// meanwhile apply then; effects asked for before are recorded but not heard. A device that fails to open logs
// its one line (the device's own) and the game stays silent.
//
// Rules for callers: all calls come from one thread (the game's); the device's open()
// alone runs on the worker. Destroying the service waits for an open still under way.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio/audio_service.h"

namespace kh {

// What DeviceAudio plays through. open() runs on the worker, once; the rest only after it
// returned true, on the game's thread (startMusic() may also run on the worker, once, as
// the device becomes ready).
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens the device and loads what it plays; false (after logging why) for silence.
  virtual bool open() = 0;
  virtual void playEffect(const std::string& effect) = 0;
  // Music heard (true) or paused (false).
  virtual void setMusic(bool playing) = 0;
  // Effects still ringing stop.
  virtual void haltEffects() = 0;
  // The piece to play, cross-faded to if music is heard.
  virtual void setPiece(const std::string& /*piece*/) {}
  // Volumes from 0 to 1.
  virtual void setVolumes(float /*effects*/, float /*music*/) {}
  // The piece the device holds now (during a fade, still the old one); empty for none.
  virtual std::string heardPiece() const { return {}; }
  // Files that were missing may be there now: load them.
  virtual void reloadMissing() {}
};

class DeviceAudio : public AudioService {
 public:
  explicit DeviceAudio(std::unique_ptr<SoundDevice> device) : device_(std::move(device)) {}
  ~DeviceAudio() override;

  void startOutput() override;
  void filesArrived() override;
  // Waits until an open under way has finished (tests, benchmarks, quitting).
  void waitForOutput();
  // The device is open and sound can be heard.
  bool deviceOpen() const { return open_.load(std::memory_order_acquire); }
  // The piece the device holds now; empty before it opens.
  std::string heardPiece() const;

 protected:
  void outputEffect(const std::string& effect) override;
  void outputMusic(bool playing) override;
  void outputMuted(bool muted) override;
  void outputPiece() override;
  void outputVolumes() override;

 private:
  void openDevice();

  std::unique_ptr<SoundDevice> device_;
  std::thread opener_;
  // The music's and the volumes' wishes and their start, shared with the opener.
  mutable std::mutex music_;
  bool wantMusic_ = false;                          // under music_
  std::string wantPiece_{sound::kMusicTitle};       // under music_
  float wantEffects_ = 1.0f, wantMusicVolume_ = 1.0f;  // under music_
  std::atomic<bool> open_{false};
  bool started_ = false;
};

}  // namespace kh
