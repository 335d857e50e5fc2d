// ALSA prints its own errors on standard error (eight lines when a machine has no sound
// card). The game says in one line of its log why it plays silent, so ALSA's are dropped.
#pragma once

namespace kh {

// Before SDL opens sound: loads ALSA's library, if the machine has it, and gives it a
// handler that prints nothing. SDL's ALSA driver then loads the same library, handler set.
void silenceAlsaErrors();

}  // namespace kh
