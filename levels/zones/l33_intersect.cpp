// Registers L33_Intersect so level 33's template can attach it.
#include "levels/zones/l33_intersect.h"

#include <algorithm>

#include "platform/content/behaviour_registry.h"

void L33_Intersect::onZoneEnter(kh::SceneObject& other) {
  Base::onZoneEnter(other);
  note(other);
}

void L33_Intersect::onZoneStay(kh::SceneObject& other) {
  Base::onZoneStay(other);
  note(other);
}

void L33_Intersect::onZoneExit(kh::SceneObject& other) {
  Base::onZoneExit(other);
  // Dead refs are swept out here too, since they can no longer match an exiting object.
  std::erase_if(touching_, [&](const kh::ObjRef& t) { return !t || t.get() == &other; });
}

// Hidden, the zone touches nothing and hears no more exits.
void L33_Intersect::onDisable() {
  Base::onDisable();
  touching_.clear();
}

// Objects that are gone or hidden are skipped though still listed; among several matches the
// earliest noted wins.
kh::SceneObject* L33_Intersect::touching(std::string_view name) const {
  for (const kh::ObjRef& t : touching_)
    if (kh::SceneObject* o = t.get(); o && o->activeInHierarchy() && o->name() == name) return o;
  return nullptr;
}

void L33_Intersect::note(kh::SceneObject& other) {
  // Enter and stay both come here, so without this search repeated stays would grow the list.
  for (const kh::ObjRef& t : touching_)
    if (t.get() == &other) return;
  touching_.push_back(other.ref());
}

KH_REGISTER_BEHAVIOUR(L33_Intersect) {}
