// The player's sound setting: the pause screen's sound toggle mutes or unmutes everything
// at once and is stored as "MUTED" (1 muted, 0 or absent sound on), so it outlasts a
// relaunch and older progress files play with sound on. --mute starts a run muted
// without storing it.
#pragma once
#include "platform/scene/scene_object.h"
#include "platform/scene/widgets.h"

namespace kh {

inline constexpr const char* kMutedKey = "MUTED";
// How far the effects' and the music's sliders are turned down, in percent: absent (0) is
// full volume, so older progress files play as they did.
inline constexpr const char* kEffectsDownKey = "EFFECTS_DOWN";
inline constexpr const char* kMusicDownKey = "MUSIC_DOWN";

// At launch: mutes or unmutes the sound service and sets its volumes as stored, turns the
// music on, and sets the toggle bound to OnClick_SoundToggle and the sliders bound to
// OnClick_EffectsVolume and OnClick_MusicVolume below `screen` to match (found by their
// bindings, not their look).
void applySoundSetting(SceneObject* screen);
// A volume slider moved: heard at once, stored in memory; saved by saveVolumes().
void volumeChanged(const Slider& slider, const char* key);
// Saves the volumes if a slider moved since the last save: called when the finger is
// lifted, so a drag writes the file once, not every frame.
void saveVolumes();
// The toggle changed: sound on or off from now on, and stored.
void soundToggled(const Toggle& toggle);
// The rooms have their own music: the rooms' piece while the level host is shown, the
// title's elsewhere. Called every frame; a piece only changes when the screen does.
void followMusicPiece(const SceneObject* levelHost);

}  // namespace kh
