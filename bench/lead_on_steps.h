// What leading on takes in a benchmark: the room's control that leads on, and showing it
// (with what it stands in) as the solved room shows it.
#pragma once
#include "platform/scene/scene_object.h"
#include "shell/next_level.h"

namespace kh::bench {

inline NextLevel* findNextLevel(SceneObject& o) {
  if (auto* n = o.behaviour<NextLevel>(); n && o.activeInHierarchy()) return n;
  for (auto& c : o.children())
    if (auto* n = findNextLevel(*c)) return n;
  return nullptr;
}

inline bool openDoor(SceneObject& o) {
  for (const BindingNote& n : o.bindingNotes()) {
    if (n.handler != "OnClick_NextBtn") continue;
    for (SceneObject* p = &o; p && !p->activeInHierarchy(); p = p->parent()) p->setActive(true);
    return true;
  }
  for (auto& c : o.children())
    if (openDoor(*c)) return true;
  return false;
}

}  // namespace kh::bench
