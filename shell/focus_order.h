// Which controls the keyboard and a gamepad reach, and in what order: the shown controls
// that would take a tap (buttons, toggles, input fields), in drawing order, above the
// topmost full-screen layer that catches taps (a popup's backdrop hides what lies under
// it, as it does from a finger), and the things a room's drags carry (see focus_carry.h).
#pragma once
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"

namespace kh {
class Scene;
}

namespace focus_order {

struct Reach {
  std::vector<kh::SceneObject*> controls;  // in drawing order
  kh::SceneObject* topLayer = nullptr;     // the full-screen layer they lie on, if any
};

Reach reachableControls(kh::Scene& scene);
// The same, for the controls inside one shown object (a room) only.
Reach reachableControlsIn(kh::Scene& scene, kh::SceneObject& root);

// An arrow for its Shift+arrow (a free step only while carrying).
kh::NavKey plainMove(kh::NavKey k);

// The control's centre on the screen, in pixels.
kh::Vec2 screenCentre(kh::Scene& scene, const kh::SceneObject& o);

// The next control for a key: Next and Previous go round in order; the arrows go to the
// nearest control that way (none: stay). Without a current one, the first or the last.
kh::SceneObject* step(kh::Scene& scene, const std::vector<kh::SceneObject*>& controls, kh::SceneObject* current,
                      kh::NavKey key);

// Scrolls the scroll views that hold the control so that it shows whole.
void scrollIntoView(kh::SceneObject& control);

}  // namespace focus_order
