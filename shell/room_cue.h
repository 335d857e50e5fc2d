// RoomCue: the first time in a run that a room is shown, a soft glint passes over every
// control of the room that takes a tap, one after another in reading order, and is gone
// within two seconds. The glints are the shell's own images drawn above the room: they
// catch no taps, and nothing of the room is touched, so every room keeps its rules and
// a new room needs no code for it.
#pragma once
#include <set>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

class RoomCue : public kh::SceneBehaviour {
 public:
  kh::ObjRef glint;            // the authored glint, hidden; copied when more show at once
  float delay = 0.2f;          // after the room starts, before the first glint
  float waveSeconds = 1.1f;    // from the first glint's start to the last one's, at most
  float stepSeconds = 0.18f;   // between two glints' starts, at most
  float riseSeconds = 0.22f;   // a glint grows to its size...
  float fadeSeconds = 0.3f;    // ...and shrinks away again
  float turnDegrees = 45;      // while it turns this far
  float minSize = 80, maxSize = 220;  // a glint's side, in canvas units

  // Called by the level host with the room it has just made.
  void roomShown(int levelNumber, kh::SceneObject& room);
  // Called when the level host removes the room: any glint still showing goes.
  void roomGone();

 private:
  kh::Routine AfterRoomStarts();
  void startWave();
  void shine(kh::ObjRef control);
  kh::SceneObject* freeGlint();
  void hideGlints();

  kh::ObjRef room_;
  std::set<int> cued_;  // rooms already cued this run
  std::vector<kh::ObjRef> pool_;
};
