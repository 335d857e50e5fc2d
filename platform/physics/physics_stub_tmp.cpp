// Temporary until the Box2D layer lands.
#include "platform/physics/physics.h"
namespace kh {
// Physics that does nothing: objects are accepted and forgotten, so a point query finds no object
// and the count stays zero.
struct Physics::Impl {};
Physics::Physics(Scene&) {}
Physics::~Physics() = default;
void Physics::step(float) {}
SceneObject* Physics::pointQuery(Vec2, const SceneObject*) { return nullptr; }
void Physics::track(SceneObject&) {}
void Physics::untrack(SceneObject&) {}
size_t Physics::trackedCount() const { return 0; }
}
