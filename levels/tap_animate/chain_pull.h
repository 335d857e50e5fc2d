// What the chain rooms share (levels 38 and 41): one pull on the chain opens the door. A tap
// pulls it, and so does a drag that starts on it (the finger lifted anywhere: a pull down
// leaves the chain). The chain's button goes dead first, so the pull runs once; the chain
// then plays out to its full length (its image fills) while it slides down to the room's
// end point, and the door opens once the slide is over. The room gives the end point (local).
#pragma once
#include "levels/room.h"
#include "levels/tap_animate/press_slide.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"

namespace tap_animate {

class ChainRoom : public room::Room {
 public:
  kh::ObjRef chain;

  void OnClick_ChainPush() {
    kh::SceneObject* c = chain.get();
    if (!c || (c->button() && !c->button()->enabled())) return;
    kh::playSound(kh::sound::kChainPull);
    if (c->image()) play(kh::Tween::fill(*c, 1, kSlideSeconds));
    slideThenOpen(*this, *c, end_);
  }

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    room::Room::registerBase(c);
    c.field("chain", &T::chain);
    c.handler("OnClick_ChainPush", &T::OnClick_ChainPush);
  }

 protected:
  explicit ChainRoom(kh::Vec3 end) : end_(end) {}

 private:
  kh::Vec3 end_;
};

}  // namespace tap_animate
