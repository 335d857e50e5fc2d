// The player's sound setting: the pause screen's sound toggle mutes or unmutes everything
// at once and is stored as "MUTED" (1 muted, 0 or absent sound on), so it outlasts a
// relaunch and older progress files play with sound on. --mute starts a run muted
// without storing it.
#pragma once
#include "platform/scene/scene_object.h"
#include "platform/scene/widgets.h"

namespace kh {

inline constexpr const char* kMutedKey = "MUTED";

// At launch: mutes or unmutes the sound service as stored, turns the music on, and sets
// the toggle bound to OnClick_SoundToggle below `screen` to match (found by its binding,
// not its look).
void applySoundSetting(SceneObject* screen);
// The toggle changed: sound on or off from now on, and stored.
void soundToggled(const Toggle& toggle);
// The rooms have their own music: the rooms' piece while the level host is shown, the
// title's elsewhere. Called every frame; a piece only changes when the screen does.
void followMusicPiece(const SceneObject* levelHost);

}  // namespace kh
