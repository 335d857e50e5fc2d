/*
 * Plays the door sound from onEnable(), once attachTo() has put the behaviour on the room's door
 * object.
 */
#include "shell/door_sound.h"

#include <memory>

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"

void DoorOpenSound::attachTo(kh::SceneObject& room) {
  if (kh::SceneObject* door = room.findChild(kOpenDoor)) door->addBehaviour(std::make_unique<DoorOpenSound>());
}

void DoorOpenSound::onEnable() { kh::playSound(kh::sound::kDoorOpen); }
