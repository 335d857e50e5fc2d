// Level 43, the dungeon storeroom: the key is sealed in a green bottle on the table, and
// a heavy padlock hangs on a rope right above it. The axe carried onto the padlock strikes
// it; the padlock drops onto the bottle, the bottle falls off the table and breaks, and
// the key lies in the glass. The key is then carried to the door.
#include <string>
#include "levels/key_rooms/key_room.h"
#include "levels/room.h"

#include "levels/zones/l43_intersect.h"
#include "mechanics/pointer_drag.h"
#include "platform/content/behaviour_registry.h"
#include "platform/physics/physics.h"
#include "platform/scene/tween.h"

class Level43 : public room::ZoneRoom<Level43, L43_Intersect> {
 public:
  kh::ObjRef key;
  kh::ObjRef Lock;
  kh::ObjRef bottle;
  kh::ObjRef bottleCrack;

  void LevelComplete() { startRoutine(OpenDoor()); }

 private:
  static void colliderOff(kh::SceneObject& o) {
    if (o.collider()) o.collider()->enabled = false;
  }

  // Whatever touched the padlock is used up: it swings (0.2 s) and goes, the padlock
  // falls onto the bottle (0.3 s), and the bottle breaks.
  void strikeLock(kh::SceneObject& tool) {
    colliderOff(tool);
    kh::ObjRef t = tool.ref();
    play(kh::TweenSequence().append(kh::Tween::rotate(tool, {0, 0, 40}, 0.2)).onComplete([this, t] {
      if (kh::SceneObject* o = t.get()) o->setActive(false);
      kh::SceneObject* lock = Lock.get();
      kh::SceneObject* b = bottle.get();
      if (!lock || !b) return;
      play(kh::TweenSequence().append(kh::Tween::move(*lock, b->position(), 0.3)).onComplete([this] {
        if (Lock) Lock->setActive(false);
        BottleCrack();
      }));
    }));
  }

  // The bottle falls to where its shards lie, turning over (0.3 s), then breaks and shows the key.
  void BottleCrack() {
    kh::SceneObject* b = bottle.get();
    kh::SceneObject* crack = bottleCrack.get();
    if (!b || !crack) return;
    play(kh::Tween::move(*b, crack->position(), 0.3));
    play(kh::TweenSequence().append(kh::Tween::rotate(*b, {0, 0, 180}, 0.3)).onComplete([this] {
      if (bottle) bottle->setActive(false);
      if (bottleCrack) bottleCrack->setActive(true);
      if (key) key->setActive(true);
    }));
  }

  // The zone records only "Lock" and "CloseDoor": the padlock takes whatever is carried
  // onto it; the door takes only the key.
  kh::PointerDrag::Config dragConfig() {
    kh::PointerDrag::Config c;
    c.canPick = kh::PointerDrag::namedAnyOf({"Axe", "Key"});
    c.target = kh::PointerDrag::TargetTest::Zone;
    c.zoneRecord = &L43_Intersect::intersect;
    c.accepts = [](const kh::SceneObject& carried, const kh::SceneObject& touched) {
      return touched.name() == "Lock" || (carried.name() == "Key" && touched.name() == "CloseDoor");
    };
    c.onSuccess = [this](kh::SceneObject& carried, kh::SceneObject& touched) {
      if (touched.name() == "Lock") strikeLock(carried);
      else key_room::turnInDoor(*this, carried, key);
    };
    c.release = kh::PointerDrag::Release::SnapBack;
    return c;
  }

  room::Driven<kh::PointerDrag> drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level43) {
  Level43::registerBase(c);
  c.field("key", &Level43::key);
  c.field("Lock", &Level43::Lock);
  c.field("bottle", &Level43::bottle);
  c.field("bottleCrack", &Level43::bottleCrack);
}
