// What the tilt-ball rooms share: the tilt step that rolls the ball and the reach of the
// goal. Every frame the ball's velocity is set from the accelerometer, (a.x, a.y) times the
// room's speed; z is not used. The walls of the template stop the ball through physics;
// the goal is a trigger whose zone raises Complete when the ball enters it.
#pragma once
#include "levels/room.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/core/math.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace tilt_ball {

// World units per second for each g of tilt, the same in every tilt-ball room.
constexpr float kSpeed = 40;

// Replaces the ball's velocity with the one the reading asks for. A ball without a rigid
// body (a broken template) is left alone.
inline void roll(const kh::ObjRef& ball, kh::Vec3 reading, float speed) {
  kh::SceneObject* b = ball.get();
  if (!b || !b->rigidBody()) return;
  b->rigidBody()->velocity = {reading.x * speed, reading.y * speed};
}

// The ball's rolling sound: heard when the ball sets off from rest, not on every frame it
// rolls, and not again within a short while (a ball rattling along a wall would buzz).
class RollSound {
 public:
  static constexpr float kStartSpeed = 4;     // world units a second: a real tilt, not a tremble
  static constexpr double kQuietSeconds = 0.6;

  void update(const kh::ObjRef& ball, double now) {
    kh::SceneObject* b = ball.get();
    if (!b || !b->rigidBody()) return;
    const kh::Vec2 v = b->rigidBody()->velocity;
    const bool rolling = v.x * v.x + v.y * v.y >= kStartSpeed * kStartSpeed;
    if (rolling && !rolling_ && now - lastPlayed_ >= kQuietSeconds) {
      kh::playSound(kh::sound::kBallRoll);
      lastPlayed_ = now;
    }
    rolling_ = rolling;
  }

 private:
  bool rolling_ = false;
  double lastPlayed_ = -1e9;
};

// True when the close-up holding the ball is shown by its own flag.
inline bool shown(const kh::ObjRef& screen) { return screen && screen->activeSelf(); }

// Puts the ball back at the world origin, where each close-up starts it, and at rest: the
// velocity of the last tilt would otherwise carry it off centre in the next step.
inline void toOrigin(const kh::ObjRef& ball) {
  kh::SceneObject* b = ball.get();
  if (!b) return;
  b->setPosition({0, 0, 0});
  if (b->rigidBody()) b->rigidBody()->velocity = {0, 0};
}

// The close-up rooms (levels 3, 13, 66): a tap opens the close-up (`zoomScreen`), the
// ball (`movementball`) rolls only while it is shown, and the goal's zone closes it and
// opens the door. The room adds how the close-up is left, if it can be, and where the
// ball starts again. A room may give the toy's picture with the ball home (`thumbnail`,
// `solvedThumbnail`), which it shows once solved.
template <class Self, class Zone>
class CloseUpRoom : public room::ZoneRoom<Self, Zone> {
 public:
  kh::ObjRef zoomScreen;
  kh::ObjRef movementball;
  float speed = kSpeed;
  // The toy in the room that opens the close-up, and its picture once the ball is home.
  kh::ImageRef thumbnail;
  kh::SpriteRef solvedThumbnail = nullptr;

  void OpenZoomScreen() {
    if (zoomScreen) zoomScreen->setActive(true);
  }

  void LevelComplete() {
    if (zoomScreen) zoomScreen->setActive(false);
    if (kh::Image* t = thumbnail.get(); t && solvedThumbnail) t->setSprite(solvedThumbnail);
    this->startRoutine(this->OpenDoor());
  }

  template <class T>
  static void registerBase(kh::ClassBuilder<T>& c) {
    room::Room::registerBase(c);
    c.field("zoomScreen", &T::zoomScreen);
    c.field("movementball", &T::movementball);
    c.field("thumbnail", &T::thumbnail);
    c.field("solvedThumbnail", &T::solvedThumbnail);
    c.handler("OpenZoomScreen", &T::OpenZoomScreen);
  }

 protected:
  void onFrame() override {
    if (!shown(zoomScreen)) return;
    roll(movementball, this->scene().input().acceleration(), speed);
    rollSound_.update(movementball, this->scene().time());
  }

 private:
  RollSound rollSound_;
};

}  // namespace tilt_ball
