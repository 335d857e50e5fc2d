#include "shell/level_manager.h"

#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/scene/scene.h"
#include "shell/click_sounds.h"
#include "shell/door_sound.h"
#include "shell/game_services.h"
#include "shell/room_cue.h"
#include "shell/ui_manager.h"

std::string LevelManager::templatePath(int levelNumber) { return "Prefabs/Level_" + std::to_string(levelNumber); }

RoomCue* LevelManager::cue() const { return roomCue ? roomCue->behaviour<RoomCue>() : nullptr; }

void LevelManager::onEnable() {
  auto& services = kh::GameServices::current();
  kh::ContentLibrary& content = services.content ? *services.content : kh::ContentLibrary::global();
  std::string error;  // the reason is logged by instantiate; the player sees the authored screen
  kh::SceneObject* instance = content.instantiate(templatePath(UIManager::selectLevel), object(), &error);
  if (RoomCue* c = cue(); c && instance) c->roomShown(UIManager::selectLevel, *instance);
  const bool opened = instance != nullptr;
  if (!instance) {
    if (roomClosed) roomClosed->setActive(true);
    else instance = content.makeErrorPanel(object(), error);
  } else {
    // The room's controls click and its door creaks, with no sound code in the room.
    kh::addClickSounds(*instance);
    DoorOpenSound::attachTo(*instance);
  }
  level = instance ? instance->ref() : kh::ObjRef();
  // A room that could not open has no hint to give and nothing to pause: its panel leads back.
  UIManager::Is_BtnScreen(opened);
}

void LevelManager::onDisable() {
  scene().destroy(level.get());
  level = {};
  if (roomClosed) roomClosed->setActive(false);
  if (RoomCue* c = cue()) c->roomGone();
  UIManager::Is_BtnScreen(false);
}

KH_REGISTER_BEHAVIOUR(LevelManager) {
  c.field("level", &LevelManager::level);
  c.field("roomClosed", &LevelManager::roomClosed);
  c.field("roomCue", &LevelManager::roomCue);
}
