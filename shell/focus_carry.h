// Carrying by keys: a room's draggable objects (and the things a room reads a held
// finger on) take the focus like buttons. Pressed, the keyboard's own pointer goes down
// on the object, as a finger would; the arrows (or Tab) then move that pointer between the
// places the object can go, and free steps where no place lies that way (Shift+arrows
// always step freely). Enter puts it down (or letting go of Enter, when it was held down
// through the moves), Esc puts it back where it came from. The
// room's own drag and overlap rules decide what happens, exactly as for a finger.
// A thing that is only held (a rubbing, a swing) is held while Enter or A is held.
#pragma once
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"

namespace kh {
class Carrier;
class Scene;
}

namespace focus_carry {

enum class Kind {
  None,
  Carry,  // picked up by a press, put down by the next
  Hold,   // held while the press key is held
};

// What a press of the focus on this object does by way of the keyboard's pointer; the
// second form takes the scene's active carriers, found once for many objects.
Kind kindOf(kh::Scene& scene, const kh::SceneObject& o);
Kind kindOf(kh::Scene& scene, const kh::SceneObject& o, const std::vector<const kh::Carrier*>& carriers);
// Where the keyboard's pointer goes down on it (screen pixels): its collider's centre.
kh::Vec2 pressPoint(kh::Scene& scene, const kh::SceneObject& o);

// A free step, as a share of the screen's height.
constexpr float kFreeStep = 0.05f;

// Where one key moves the carrying pointer from `from`: the nearest place that way (a
// collider or a thing that hears the pointer, other than the carried object), or a free
// step (onto the next line of a grid laid from the screen's centre) when none lies within
// a quarter turn of it (or the key asks for a free step). Tab
// goes round the places in drawing order. Stays on the screen.
kh::Vec2 stepFrom(kh::Scene& scene, kh::Vec2 from, kh::NavKey key, const kh::SceneObject* carried);
// The place under a screen point, if any (for the focus ring while the carried object
// stays where it is).
kh::SceneObject* placeAt(kh::Scene& scene, kh::Vec2 at, const kh::SceneObject* carried);

// The carry under way, driven by the focus layer once a frame.
class KeyCarry {
 public:
  bool active() const { return state_ != State::Idle; }
  // Carried or held now (not merely being let go).
  bool holding() const { return state_ == State::Carrying || state_ == State::Holding; }
  kh::SceneObject* object() const { return object_.get(); }
  // Puts the keyboard's pointer down on the object.
  void start(kh::Scene& scene, kh::SceneObject& o, Kind kind);
  // Runs one frame: the keys move, drop or put back; a carry that the room ended (the
  // object was taken at its place, or the room closed) lets go by itself.
  void frame(kh::Scene& scene);
  // Ends at once, with the pointer let go where it is.
  void cancel(kh::Scene& scene);

 private:
  enum class State { Idle, Carrying, Holding, Returning, Releasing };
  void release(kh::Scene& scene);
  void point(kh::Scene& scene, std::optional<kh::KeyPointer> p);
  bool carriedByARoom(kh::Scene& scene) const;

  State state_ = State::Idle;
  kh::ObjRef object_;
  kh::Vec2 origin_, at_;
  int frames_ = 0;
  bool heldThrough_ = false;  // the press key has stayed down since the pick
  bool movedHeld_ = false;    // and the keys moved it meanwhile
};

}  // namespace focus_carry
