// What the chain rooms share: one pull on the chain. Its button goes dead first, so the pull
// runs once; the chain then plays out to its full length (its image fills) while it slides
// down to the room's end point, and `pulled` runs once the slide is over.
#pragma once
#include <functional>
#include <utility>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

namespace tap_animate {

constexpr double kChainPullSeconds = 0.3;

inline void pullChain(kh::SceneBehaviour& room, kh::SceneObject* chain, kh::Vec3 end, std::function<void()> pulled) {
  if (!chain) return;
  if (chain->button()) chain->button()->setEnabled(false);
  if (chain->image()) room.play(kh::Tween::fill(*chain, 1, kChainPullSeconds));
  room.play(kh::TweenSequence()
                .append(kh::Tween::moveLocal(*chain, end, kChainPullSeconds))
                .onComplete(std::move(pulled)));
}

}  // namespace tap_animate
