/*
 * Plays one named effect, when a binding calls Play or, with onShow set, each time the object is
 * shown.
 */
#include "shell/sound_cue.h"

#include <algorithm>

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/scene/scene_object.h"

void SoundCue::Play() { kh::playSound(sound); }

void SoundCue::onWake() {
  // Checked at waking, so a misspelt name is logged even if the cue is never played.
  if (std::find(kh::sound::kEffects.begin(), kh::sound::kEffects.end(), sound) == kh::sound::kEffects.end())
    kh::errorLog("SoundCue on " + object().path() + ": no effect named \"" + sound + "\"");
}

void SoundCue::onEnable() {
  if (onShow) Play();
}

KH_REGISTER_BEHAVIOUR(SoundCue) {
  c.field("sound", &SoundCue::sound);
  c.field("onShow", &SoundCue::onShow);
  c.handler("Play", &SoundCue::Play);
}
