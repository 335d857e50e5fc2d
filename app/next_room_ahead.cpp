#include "app/next_room_ahead.h"

#include "platform/content/content_library.h"
#include "platform/render/shown_sprites.h"
#include "shell/level_manager.h"
#include "shell/ui_manager.h"

namespace kh {

namespace {

constexpr const char* kLevelHost = "LevelManager";  // the shell's level host, as its scene names it
constexpr int kLastLevel = 100;                     // its door leads out of the game, not on

// A shown control that leads on: the open door's.
bool leadOnShown(const SceneObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (o.button())
    for (const BindingNote& n : o.bindingNotes())
      if (n.event == "click" && n.handler == "OnClick_NextBtn") return true;
  for (auto& c : o.children())
    if (leadOnShown(*c)) return true;
  return false;
}

}  // namespace

bool NextRoomAhead::step(GameHost& host, Renderer& renderer) {
  Scene& scene = host.scene();
  const int level = UIManager::selectLevel;
  if (level <= 0 || level >= kLastLevel) return false;
  SceneObject* hostObject = scene.find(kLevelHost);
  if (!hostObject || !hostObject->activeInHierarchy()) return false;
  const float ppu = scene.camera().pixelsPerUnit();
  if (level_ != level + 1 || ppu_ != ppu) {
    if (!leadOnShown(*hostObject)) return false;  // the door is not open yet
    level_ = level + 1;
    ppu_ = ppu;
    planned_.clear();
    next_ = 0;
    LoadResult room = host.content().load(LevelManager::templatePath(level_));
    if (room) {
      ShownSpritesQuery q;
      q.pixelsPerUnit = ppu;
      q.placement = hostObject->worldMatrix();
      collectShownSprites(*room.tmpl, q, planned_);
    }
    return true;  // the template read was this call's piece
  }
  const float screenArea = scene.camera().screenWidth * scene.camera().screenHeight;
  while (next_ < planned_.size())
    if (renderer.sprites().prepare(planned_[next_++], screenArea)) return true;
  return false;
}

}  // namespace kh
