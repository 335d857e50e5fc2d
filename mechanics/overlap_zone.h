// Overlap zones: small behaviours on an object with a trigger collider that tell their
// room what that object touches. A notify zone raises its class's `Complete` when an
// object of the awaited name starts to overlap it; a record zone keeps the object it
// overlaps in its class's `intersect`, which the room's drag controller reads each frame.
//
// Every zone class (L3_Intersect ... L100_Intersect) is a thin named instance of one kind
// below, and its statics are its own (one record and one event per class, not per zone):
//
//   class L36_Intersect : public kh::RecordOnStayZone<L36_Intersect> {};
//
// Rules a caller must know:
// - Names are compared exactly; tags never.
// - A record zone clears `intersect` when it is destroyed, so a restarted room starts clean.
// - A room subscribes to `Complete` for its own life only: subscribed in onStart, it
//   unsubscribes in onDestroy; subscribed in onEnable, it unsubscribes in onDisable
//   (a kh::Subscription member held and reset there does both).
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/debug_log.h"
#include "platform/core/game_event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace kh {

// An object name fixed at compile time, so a zone class can name what it waits for.
template <size_t N>
struct ZoneName {
  char text[N]{};
  constexpr ZoneName(const char (&s)[N]) { std::copy_n(s, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// The event of a zone class; Self makes it one per class.
template <class Self, class Event = GameEvent>
class ZoneEvents : public SceneBehaviour {
 public:
  using CompleteEvent = Event;
  static inline Event Complete;
};

// The record of a zone class: the object a zone of the class last reported, or none.
template <class Self, class Event = GameEvent>
class ZoneRecord : public ZoneEvents<Self, Event> {
 public:
  static inline ObjRef intersect;

  void onDestroy() override { intersect = {}; }
  // A hidden zone touches nothing, and hidden objects hear no exit: forget the record now,
  // or the next object carried would find the place the hidden one last touched.
  void onDisable() override { intersect = {}; }

 protected:
  static void record(SceneObject& other) { intersect = other.ref(); }
  static void clear() { intersect = {}; }
};

// notify: raises Complete when an object named Name enters. LogNames writes every
// entering object's name to the debug log first (level 22's switch zone).
template <class Self, ZoneName Name, bool LogNames = false>
class NotifyZone : public ZoneEvents<Self> {
 public:
  void onZoneEnter(SceneObject& other) override {
    if (LogNames) debugLog(other.name());
    if (other.name() == Name.view()) ZoneEvents<Self>::Complete.raise();
  }
};

// notify with object: as notify, and the event passes the zone's own object, so a room
// with several zones knows which one was reached.
template <class Self, ZoneName Name>
class NotifyWithObjectZone : public ZoneEvents<Self, GameEventObj> {
 public:
  void onZoneEnter(SceneObject& other) override {
    if (other.name() == Name.view()) ZoneEvents<Self, GameEventObj>::Complete.raise(&this->object());
  }
};

// record on enter and stay: records on both, clears on any exit.
template <class Self>
class RecordOnEnterAndStayZone : public ZoneRecord<Self> {
 public:
  void onZoneEnter(SceneObject& other) override { this->record(other); }
  void onZoneStay(SceneObject& other) override { this->record(other); }
  void onZoneExit(SceneObject&) override { this->clear(); }
};

// record and notify: raises Complete when Name enters, records on stay, clears on exit.
template <class Self, ZoneName Name>
class RecordAndNotifyZone : public ZoneRecord<Self> {
 public:
  void onZoneEnter(SceneObject& other) override {
    if (other.name() == Name.view()) ZoneRecord<Self>::Complete.raise();
  }
  void onZoneStay(SceneObject& other) override { this->record(other); }
  void onZoneExit(SceneObject&) override { this->clear(); }
};

// filtered record: logs every staying object's name, records only the two accepted
// names, clears on any exit (also of an object it never recorded).
template <class Self, ZoneName First, ZoneName Second>
class FilteredRecordZone : public ZoneRecord<Self> {
 public:
  void onZoneStay(SceneObject& other) override {
    debugLog(other.name());
    if (other.name() == First.view() || other.name() == Second.view()) this->record(other);
  }
  void onZoneExit(SceneObject&) override { this->clear(); }
};

// record on stay: records on stay, clears on any exit.
template <class Self>
class RecordOnStayZone : public ZoneRecord<Self> {
 public:
  void onZoneStay(SceneObject& other) override { this->record(other); }
  void onZoneExit(SceneObject&) override { this->clear(); }
};

}  // namespace kh
