// Level 45, the workshop: four tools lie on the bench and the pegboard has hooks for them.
// Picking a tool shows its shadow on the board where it hangs; carried onto its own shadow,
// it hangs there at once. When every tool hangs in its place, the door opens.
#include <string>
#include "levels/room.h"

#include "levels/collect_fill/collect_fill.h"
#include "levels/zones/l45_intersect.h"
#include "platform/content/behaviour_registry.h"

class Level45 : public room::ZoneRoom<Level45, L45_Intersect> {
 public:
  kh::ObjRef moveItems;   // the tools; child i belongs with child i of placeItems
  kh::ObjRef placeItems;  // the places on the board, named like their tools

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  // The index of the tool among moveItems' children by name, or -1. Only the tools
  // themselves are picked: a place shares its tool's name but lies under placeItems.
  int toolIndex(const kh::SceneObject& hit) const {
    const kh::SceneObject* tools = moveItems.get();
    if (!tools || hit.parent() != tools) return -1;
    for (size_t i = 0; i < tools->childCount(); ++i)
      if (tools->child(i)->name() == hit.name()) return static_cast<int>(i);
    return -1;
  }

  void showShadow(const kh::SceneObject& tool) {
    const int i = toolIndex(tool);
    if (i >= 0 && placeItems) collect_fill::setImageOn(placeItems->child(static_cast<size_t>(i)), true);
  }

  // Touching another tool (same parent) does not count; the tool's own place does.
  static bool ownPlace(const kh::SceneObject& tool, const kh::SceneObject& touched) {
    const std::string toolGroup = tool.parent() ? tool.parent()->name() : "";
    const std::string touchedGroup = touched.parent() ? touched.parent()->name() : "";
    return touchedGroup != toolGroup && touched.name() == tool.name();
  }

  void filled(kh::SceneObject& tool, kh::SceneObject& place) {
    collect_fill::showFull(place);
    collect_fill::setColliderOn(&place, false);
    collect_fill::setColliderOn(&tool, false);
    tool.setActive(false);
    if (collect_fill::noneOpen(placeItems.get())) startRoutine(OpenDoor());
  }

  // Let go elsewhere: the shadows of the empty places go out; hung tools stay.
  bool released(kh::SceneObject&) {
    if (kh::SceneObject* places = placeItems.get())
      for (size_t i = 0; i < places->childCount(); ++i)
        if (collect_fill::colliderOn(places->child(i))) collect_fill::setImageOn(places->child(i), false);
    return false;
  }

  kh::PointerDrag::Config dragConfig() {
    auto c = collect_fill::fillWhileCarrying(
        [this](const kh::SceneObject& hit) { return toolIndex(hit) >= 0; }, &L45_Intersect::intersect, ownPlace,
        [this](kh::SceneObject& t, kh::SceneObject& p) { filled(t, p); });
    c.onPick = [this](kh::SceneObject& tool) { showShadow(tool); };
    c.onRelease = [this](kh::SceneObject& tool) { return released(tool); };
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level45) {
  Level45::registerBase(c);
  c.field("moveItems", &Level45::moveItems);
  c.field("placeItems", &Level45::placeItems);
}
