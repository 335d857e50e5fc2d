// What the saw rooms share: the saw found behind a cover is carried onto the chain that
// holds the door; there it saws back and forth, the chain goes and the room opens.
// A saw room is a SawRoom of its zone and of what becomes of its chain; the fields
// (`staySaw`) and the handler (`HidePlace`) are the family's.
//
// Rules: the saw may be `staySaw` itself or a part shown with it; the code hides the
// dragged object and shows `staySaw` either way. While the saw is cutting it cannot be
// picked again (the cut runs once).
#pragma once
#include <functional>
#include <memory>

#include "levels/room.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "mechanics/pointer_drag.h"
#include "mechanics/search_spots.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

namespace saw_room {

// Covers: image and button off for a second; the one named "Hide" stays away and shows the saw.
inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::ImageAndButtonOff, "Hide", false, true,
                                     kh::SearchSpots::Reveal::Activate}};

// What becomes of the chain once it is cut.
enum class ChainAfterCut {
  Hidden,  // the chain object goes
  Broken,  // its picture goes and its children (the cut pieces) are shown, in order
};

inline void breakChain(kh::SceneObject& chain, ChainAfterCut after) {
  if (after == ChainAfterCut::Hidden) {
    chain.setActive(false);
    return;
  }
  if (chain.image()) chain.image()->setEnabled(false);
  for (size_t i = 0; i < chain.childCount(); ++i) chain.child(i)->setActive(true);
}

// The saw-cut: three local moves of `staySaw` from where it stands (P), to targets fixed
// now: P + (20, -20) in 0.2 s, P + (-40, 40) in 0.2 s, P + (-20, 20) in 0.1 s; `done`
// runs when the last one ends (0.5 s).
inline void sawCut(kh::SceneBehaviour& room, kh::SceneObject& staySaw, std::function<void()> done) {
  kh::playSound(kh::sound::kSaw);
  const kh::Vec3 p = staySaw.localPosition();
  room.play(kh::TweenSequence()
                .append(kh::Tween::moveLocal(staySaw, {p.x + 20, p.y - 20, p.z}, 0.2))
                .append(kh::Tween::moveLocal(staySaw, {p.x - 40, p.y + 40, p.z}, 0.2))
                .append(kh::Tween::moveLocal(staySaw, {p.x - 20, p.y + 20, p.z}, 0.1))
                .onComplete(std::move(done)));
}

// Picks "Saw"; succeeds in the frame in which the zone records an object named "Chain":
// the dragged saw is hidden, `staySaw` is shown and cuts, then `staySaw` is hidden, the
// chain that was touched goes as `after` says, and `opened` runs (the room opens the door).
// A drop anywhere else slides the saw back in 0.1 s.
inline kh::PointerDrag::Config sawToChain(kh::SceneBehaviour& room, const kh::ObjRef* zoneRecord,
                                          const kh::ObjRef& staySaw, ChainAfterCut after,
                                          std::function<void()> opened) {
  auto cutting = std::make_shared<bool>(false);
  kh::PointerDrag::Config c;
  c.canPick = [cutting](const kh::SceneObject& hit) { return !*cutting && hit.name() == "Saw"; };
  c.target = kh::PointerDrag::TargetTest::Zone;
  c.zoneRecord = zoneRecord;
  c.accepts = [](const kh::SceneObject& carried, const kh::SceneObject& touched) {
    return carried.name() == "Saw" && touched.name() == "Chain";
  };
  c.onSuccess = [&room, &staySaw, after, cutting, opened = std::move(opened)](kh::SceneObject& carried,
                                                                             kh::SceneObject& touched) {
    kh::ObjRef chain = touched.ref();
    carried.setActive(false);
    kh::SceneObject* saw = staySaw.get();
    if (!saw) return;
    saw->setActive(true);
    *cutting = true;
    sawCut(room, *saw, [&staySaw, chain, after, opened] {
      if (kh::SceneObject* s = staySaw.get()) s->setActive(false);
      if (kh::SceneObject* ch = chain.get()) breakChain(*ch, after);
      opened();
    });
  };
  c.release = kh::PointerDrag::Release::SnapBack;
  return c;
}

// A saw room: the covers hide the saw, the saw cuts the chain and the door opens.
template <class Self, class Zone, ChainAfterCut After>
class SawRoom : public room::ZoneRoom<Self, Zone> {
 public:
  kh::ObjRef staySaw;

  void HidePlace(kh::SceneObject* t) { kSpots.tap(*this, t, staySaw.get()); }

  void LevelComplete() { this->startRoutine(this->OpenDoor()); }

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    room::Room::registerBase(c);
    c.field("staySaw", &T::staySaw);
    c.handler("HidePlace", &T::HidePlace);
  }

 private:
  room::Driven<kh::PointerDrag> drag{*this, sawToChain(*this, &Zone::intersect, staySaw, After,
                                                       [this] { static_cast<Self&>(*this).LevelComplete(); })};
};

}  // namespace saw_room
