// What the hidden-key rooms share (levels 34, 49, 53, 58, 63): the key lies under a
// cover that the player taps away (OnClick_Hide), then the key is dragged to the door.
// Levels 53, 58 and 63 differ only by data and are each an AnyCoverRoom; 34 and 49 use
// the covers and drags below with settings of their own.
#pragma once
#include <functional>
#include <optional>

#include "levels/room.h"
#include "mechanics/pointer_drag.h"
#include "mechanics/search_spots.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace hidden_key {

// Covers that every one reveal the key and never come back (levels 53, 58, 63).
inline const kh::SearchSpots kEveryCoverReveals{{kh::SearchSpots::Hide::Deactivate, std::nullopt,
                                                 /*everySpotReveals=*/true, /*comesBack=*/false,
                                                 kh::SearchSpots::Reveal::Activate}};

// Levels 53, 58, 63: picks "Key"; the moment the key's zone records anything (no name
// is compared, so the lock must be the only collider it can touch) the drag ends and the
// key turns where it stands; `turned` then gets the key (the room hides it and opens).
// Dropped elsewhere the key slides back in 0.1 s.
inline kh::PointerDrag::Config keyTurnsOnTouch(kh::SceneBehaviour& room, const kh::ObjRef* zoneRecord,
                                               std::function<void(kh::SceneObject& key)> turned) {
  kh::PointerDrag::Config c;
  c.canPick = kh::PointerDrag::named("Key");
  c.target = kh::PointerDrag::TargetTest::Zone;
  c.zoneRecord = zoneRecord;
  c.accepts = kh::PointerDrag::touchedAnything();
  c.onSuccess = [&room, turned = std::move(turned)](kh::SceneObject& carried, kh::SceneObject&) {
    kh::ObjRef key = carried.ref();
    kh::PointerDrag::keyTurnInPlace(room, carried, [key, turned] {
      if (kh::SceneObject* k = key.get()) turned(*k);
    });
  };
  c.release = kh::PointerDrag::Release::SnapBack;
  return c;
}

// Levels 53, 58, 63: any cover shows the key (`Key`, tapped away by `OnClick_Hide`), the
// key turns on the one thing its zone can touch, and the door opens. A cover lifted after
// that shows nothing: the key is in the lock.
template <class Self, class Zone>
class AnyCoverRoom : public room::ZoneRoom<Self, Zone> {
 public:
  kh::ObjRef Key;

  void OnClick_Hide(kh::SceneObject* gm) { kEveryCoverReveals.tap(*this, gm, keyUsed_ ? nullptr : Key.get()); }

  void LevelComplete() { this->startRoutine(this->OpenDoor()); }

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    room::Room::registerBase(c);
    c.field("Key", &T::Key);
    c.handler("OnClick_Hide", &T::OnClick_Hide);
  }

 private:
  bool keyUsed_ = false;
  room::Driven<kh::PointerDrag> drag{*this, keyTurnsOnTouch(*this, &Zone::intersect, [this](kh::SceneObject& key) {
                                       keyUsed_ = true;
                                       key.setActive(false);
                                       this->startRoutine(this->OpenDoor());
                                     })};
};

}  // namespace hidden_key
