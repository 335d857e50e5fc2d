// The sound service of a run: the audio device when this build has one and a device is
// wanted, else the silent service (headless runs, tests, builds without KEYHOLE_AUDIO).
#pragma once
#include <filesystem>
#include <memory>

#include "platform/audio/audio_service.h"

namespace kh {

// `dir` holds the sound files. The device is not opened here: see startOutput().
std::unique_ptr<AudioService> makeAudio(bool wantDevice, const std::filesystem::path& dir);

}  // namespace kh
