// Every control clicks when pressed, unless pressing it made a sound of its own (a keypad
// key, a door of the level select screen, leading on): a listener first in line notes how
// many sounds had been asked for, and after the pointer dispatch of that frame the tap
// plays only if that count has not moved. Rooms need no sound code for their buttons.
#pragma once
#include "platform/scene/scene_object.h"

namespace kh {

// Hooks every button and toggle below `root` (shown or not), once.
void addClickSounds(SceneObject& root);
// Plays the tap for a press that made no sound of its own; call once a frame after the
// pointer dispatch (UIManager's onFrame).
void settleClickSound();

}  // namespace kh
