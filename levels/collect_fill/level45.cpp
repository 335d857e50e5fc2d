// Level 45, the workshop: four tools lie on the bench and the pegboard has hooks for them,
// each with the faint shadow of its tool. Picking a tool darkens its shadow; carried onto
// its own shadow, it hangs there at once. Let go on another tool's shadow, it buzzes and
// slides back. When every tool hangs in its place, the door opens.
#include <string>
#include "levels/room.h"

#include "levels/collect_fill/collect_fill.h"
#include "levels/zones/l45_intersect.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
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

  // The shadows of the empty places: faint from the start, so each hook shows its tool;
  // the picked tool's darker.
  static constexpr kh::Color kFaint{0.18f, 0.2f, 0.22f, 0.22f};
  static constexpr kh::Color kPicked{0.18f, 0.2f, 0.22f, 0.5f};

  void onEnable() override {
    ZoneRoom::onEnable();
    shadeEmptyPlaces(nullptr);
  }

  void shadeEmptyPlaces(const kh::SceneObject* picked) {
    kh::SceneObject* places = placeItems.get();
    if (!places) return;
    for (size_t i = 0; i < places->childCount(); ++i) {
      kh::SceneObject* place = places->child(i);
      if (!collect_fill::colliderOn(place) || !place->image()) continue;
      place->image()->setEnabled(true);
      place->image()->setColor(picked && picked->name() == place->name() ? kPicked : kFaint);
    }
  }

  void showShadow(const kh::SceneObject& tool) {
    if (toolIndex(tool) >= 0) shadeEmptyPlaces(&tool);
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

  // Let go elsewhere: the shadows go faint again; hung tools stay. Let go on another
  // tool's empty place, a buzz says it does not hang there.
  bool released(kh::SceneObject& tool) {
    const kh::SceneObject* under = L45_Intersect::intersect.get();
    if (under && under->parent() == placeItems.get() && collect_fill::colliderOn(under) && under->name() != tool.name())
      kh::playSound(kh::sound::kWrong);
    shadeEmptyPlaces(nullptr);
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
