// What the press-and-slide rooms share (levels 38, 41 and 44): a part of the room is pressed
// once (its button goes dead first), slides to its end (local) in 0.3 s, and the door opens.
#pragma once
#include "levels/room.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

namespace tap_animate {

constexpr double kSlideSeconds = 0.3;

inline void slideThenOpen(room::Room& room, kh::SceneObject& part, kh::Vec3 end) {
  if (part.button()) part.button()->setEnabled(false);
  room.play(kh::TweenSequence().append(kh::Tween::moveLocal(part, end, kSlideSeconds)).onComplete([&room] {
    room.startRoutine(room.OpenDoor());
  }));
}

}  // namespace tap_animate
