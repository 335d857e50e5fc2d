// The origin-return drag: the player carries the room's one draggable object (a key, a
// hammer, a handle) and, let go, it flies home to the start position taken when the room
// woke or became active. Each room owns one OriginReturnDrag and calls frame() from its
// onFrame hook. One frame, in this order:
//   1. pointer point P; 2. point query at P (the carried object left out, so the door or
//   the paper under it is found); 3. pick; 4. the room's test while carrying;
//   5. follow to (P.x, P.y, 0); 6. release.
//
// Forms:
//   A  start position: world x, y, taken by takeOrigin() in onWake; the return goes to
//      (x, y, 0). Pick: a press over the draggable name. Release: always return.
//   B1 start position: local x, y, z, taken in onEnable; otherwise as A.
//   B2 as B1, but a press over any collider runs the pick: the draggable name (or an
//      extra pickable) is taken, and then whatever is carried is drawn on top (last
//      sibling). Release: only the draggable object returns; the drag ends in any case.
// The return is guarded: the draggable's collider is off for the 0.3 s flight, so it
// cannot be picked (or touch a zone) until it is home.
//
// Rules: `move` always holds the room's own object (the draggable field or an extra
// pickable), never merely the one that was hit; tweens die with the owner.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/carriers.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace kh {

class OriginReturnDrag : public Carrier {
 public:
  static constexpr double kReturn = 0.3;

  enum class Form { A, B1, B2 };

  // Another object a press may take (B2; level 18's magnifying glass). It is not sent home.
  struct ExtraPick {
    std::string name;
    const ObjRef* object = nullptr;  // the room's field, read when pressed
  };

  struct Config {
    Form form = Form::A;
    // The room's draggable field, read at every use (the template sets it after the
    // room is made, so the drag keeps the field, not its value).
    const ObjRef* draggable = nullptr;
    std::string draggableName;   // compared with the name of the object under the pointer
    std::vector<ExtraPick> extraPicks;
    // Form A's door: while carrying, the pointer over a collider of this name locks the
    // carried object (its collider goes off, the drag ends) and onPointerTarget runs.
    std::string pointerTargetName;
    std::function<void(SceneObject& carried)> onPointerTarget;
    // Step 4 for rooms with a test of their own (level 17's wood, level 18's paper):
    // runs every frame with the collider under the pointer, or none.
    std::function<void(SceneObject* hit)> whileCarrying;
  };

  OriginReturnDrag(SceneBehaviour& owner, Config config) : owner_(owner), config_(std::move(config)) {}

  // Takes the start position of the draggable object: form A in onWake (world x, y, read
  // even while the object is hidden), forms B1 and B2 in onEnable (local x, y, z).
  void takeOrigin();
  // Runs the six steps once; call it from the room's onFrame.
  void frame();
  // Ends a drag at once, as a zone event does: the carried object's collider goes off.
  void dropCarried();
  // Flies the draggable home with its collider off, as a release does.
  void sendHome();

  // What the keyboard may carry (see Carrier).
  const Scene& carrierScene() const override { return owner_.scene(); }
  bool carrierActive() const override { return owner_.isLive(); }
  bool picks(const SceneObject& o) const override;
  const SceneObject* carried() const override { return move.get(); }

  // Drag state: the carried object (none when idle), and the start position
  // (form A: world (x, y, 0); B1, B2: local (x, y, z)).
  ObjRef move;
  Vec3 originPos;

  const Config& config() const { return config_; }

 private:
  SceneObject* draggable() const { return config_.draggable ? config_.draggable->get() : nullptr; }
  void pick(SceneObject* hit);
  void release(SceneObject& carried);

  SceneBehaviour& owner_;
  Config config_;
};

}  // namespace kh
