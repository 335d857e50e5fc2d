// Level 33, the mine gallery: the way out is boarded up. Carry the bomb onto the chalk
// outline at the foot of the boards, find the matches behind the crate marked with the
// flame of the warning sign, and carry them onto the place: the blast clears the door.
// The matches set off the blast on the place whether or not the bomb lies there. Let go
// anywhere else, the bomb or the matches slide back to where they were picked up.
#include "levels/room.h"
#include "levels/zones/l33_intersect.h"
#include "mechanics/pointer_drag.h"
#include "mechanics/search_spots.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

class Level33 : public room::Room {
 public:
  static constexpr double kBlast = 0.3;

  kh::ObjRef moveBomb;
  kh::ObjRef placeBomb;
  kh::ObjRef Machis;
  kh::ObjRef blast;
  kh::ObjRef placeMark;  // the chalk outline: the blast takes it with the boards

  void OnClick_Hide(kh::SceneObject* gm) { kSpots.tap(*this, gm, Machis.get()); }

 private:
  // The bomb now shows on its place.
  void placeTheBomb() {
    if (moveBomb) moveBomb->setActive(false);
    if (placeBomb && placeBomb->image()) placeBomb->image()->setEnabled(true);
  }

  void lightTheFuse() {
    if (Machis) Machis->setActive(false);
    if (placeBomb) placeBomb->setActive(false);
    if (placeMark) placeMark->setActive(false);
    kh::SceneObject* b = blast.get();
    if (!b) return;
    kh::playSound(kh::sound::kBlast);
    play(kh::TweenSequence().append(kh::Tween::scale(*b, {1, 1, 1}, kBlast)).onComplete([this] {
      if (blast) blast->setActive(false);
      startRoutine(OpenDoor());
    }));
  }

  // The carried object's own zone says whether it lies on the place: the record both zones
  // share may name what the other one, lying still, touches.
  static kh::SceneObject* touchedBy(kh::SceneObject& carried) {
    auto* zone = carried.behaviour<L33_Intersect>();
    return zone ? zone->touching("PlaceBomb") : nullptr;
  }

  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c;
    c.canPick = kh::PointerDrag::namedAnyOf({"MoveBomb", "Machis"});
    c.target = kh::PointerDrag::TargetTest::Zone;
    c.zoneRecord = &L33_Intersect::intersect;
    c.touchedBy = touchedBy;
    c.accepts = kh::PointerDrag::touchedNamed("PlaceBomb");
    c.onSuccess = [this](kh::SceneObject& carried, kh::SceneObject&) {
      if (carried.name() == "MoveBomb") placeTheBomb();
      else if (carried.name() == "Machis") lightTheFuse();
    };
    c.release = kh::PointerDrag::Release::GuardedSnapBack;
    c.guardedSlides = kh::PointerDrag::namedAnyOf({"MoveBomb", "Machis"});
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "HidePlace", false, true,
                                             kh::SearchSpots::Reveal::Activate}};
};

KH_REGISTER_BEHAVIOUR(Level33) {
  Level33::registerBase(c);
  c.field("moveBomb", &Level33::moveBomb);
  c.field("placeBomb", &Level33::placeBomb);
  c.field("Machis", &Level33::Machis);
  c.field("blast", &Level33::blast);
  c.field("placeMark", &Level33::placeMark);
  c.handler("OnClick_Hide", &Level33::OnClick_Hide);
}
