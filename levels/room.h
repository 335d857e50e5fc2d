// The frame every room script shares, so that a room's own file holds only what makes it
// different:
//
//   room::Room           the two doors (`closeDoor`, `openDoor`) and the door routine
//                        `OpenDoor(delay)`: wait, hide the closed door, show the open one.
//   room::ZoneRoom       a Room that hears its zone class's `Complete` while it lives and
//                        calls its own `LevelComplete` (with the zone's object, where the
//                        event passes one).
//   room::Driven<Drag>   a drag controller member that the room's frames drive.
//
//   class Level37 : public room::ZoneRoom<Level37, L37_Intersect> {
//    public:
//     kh::ObjRef staySaw;
//     void LevelComplete() { startRoutine(OpenDoor()); }
//    private:
//     room::Driven<kh::PointerDrag> drag{*this, ...};
//   };
//   KH_REGISTER_BEHAVIOUR(Level37) {
//     Level37::registerBase(c);  // closeDoor, openDoor
//     c.field("staySaw", &Level37::staySaw);
//   }
//
// Rules a room must know:
// - A room whose door routine does more than the swap writes its own `OpenDoor()` (it hides
//   the base's) and uses swapDoors() for the swap.
// - ZoneRoom listens from onStart to onDestroy (Listen::FromStart), or from each onEnable
//   to the next onDisable (Listen::WhileShown). A room that overrides one of these hooks
//   calls ZoneRoom's in it.
// - A room that overrides onFrame steps its drag itself (a plain drag member then does).
#pragma once
#include <utility>

#include "platform/content/behaviour_registry.h"
#include "platform/core/game_event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

namespace room {

// The wait of the door routine in most rooms.
constexpr double kDoorDelay = 0.1;

template <class Drag>
class Driven;

class Room : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;  // shown in the template
  kh::ObjRef openDoor;   // hidden in the template; holds the control that leads on

  kh::Routine OpenDoor(double delay = kDoorDelay) {
    co_await kh::wait(delay);
    swapDoors();
  }

  // Registers the fields and handlers the base gives a room (families add theirs).
  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    c.field("closeDoor", &T::closeDoor);
    c.field("openDoor", &T::openDoor);
  }

 protected:
  void swapDoors() {
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

  void onFrame() override {
    if (step_) step_(drag_);
  }

 private:
  template <class Drag>
  friend class Driven;
  void (*step_)(void*) = nullptr;
  void* drag_ = nullptr;
};

// A drag controller (kh::PointerDrag, kh::OriginReturnDrag) that steps in every frame of
// the room that holds it, so the room need not forward its frames.
template <class Drag>
class Driven : public Drag {
 public:
  Driven(Room& room, typename Drag::Config config) : Drag(room, std::move(config)) {
    room.drag_ = this;
    room.step_ = [](void* d) { static_cast<Drag*>(d)->frame(); };
  }
  Driven(const Driven&) = delete;
  Driven& operator=(const Driven&) = delete;
};

// Which hooks hold a room's subscription to its zone's Complete.
enum class Listen {
  FromStart,   // onStart to onDestroy
  WhileShown,  // each onEnable to the next onDisable
};

// Self::LevelComplete runs at every raise of Zone::Complete while the room listens.
template <class Self, class Zone, Listen When = Listen::FromStart>
class ZoneRoom : public Room {
 protected:
  void onStart() override {
    if constexpr (When == Listen::FromStart) listen();
  }
  void onDestroy() override { completeSub_.reset(); }
  void onEnable() override {
    if constexpr (When == Listen::WhileShown) listen();
  }
  void onDisable() override {
    if constexpr (When == Listen::WhileShown) completeSub_.reset();
  }

 private:
  void listen() {
    auto& complete = Zone::Complete;
    completeSub_ = {complete, complete.subscribe([this](auto... object) { static_cast<Self&>(*this).LevelComplete(object...); })};
  }
  kh::Subscription<typename Zone::CompleteEvent> completeSub_;
};

}  // namespace room
