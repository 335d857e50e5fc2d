// The physics layer over Box2D: one body per tracked collider, synced from its object
// before every step and query; trigger overlaps found with the broad phase and sent to
// the behaviours of both objects.
//
// Hooks run only after Box2D's step, never inside a Box2D callback, so a hook may show,
// hide, remove or move anything. Pairs are held by handles and checked before each call.
#include "platform/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/debug_log.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/overlap_pairs.h"
#include "platform/physics/tree_order.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"

namespace kh {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// World units per second squared; a body feels it only through its gravityScale.
constexpr float kGravity = -9.81f;
constexpr float kRollingStep = 1e-4f;  // world units a step, about a hundredth of a canvas pixel

b2BodyType bodyTypeOf(const RigidBody* rb) {
  if (!rb) return b2_staticBody;
  switch (rb->type) {
    case RigidBody::Type::Dynamic: return b2_dynamicBody;
    case RigidBody::Type::Kinematic: return b2_kinematicBody;
    case RigidBody::Type::Static: break;
  }
  return b2_staticBody;
}

bool sameParams(const Collider& x, const Collider& y) {
  return x.shape == y.shape && x.size == y.size && x.offset == y.offset && x.radius == y.radius &&
         x.isTrigger == y.isTrigger;
}

bool sameMatrix(const Affine& x, const Affine& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// One collider in the world.
struct Tracked {
  ObjRef ref;
  const SceneObject* key = nullptr;  // the object, for the lookup table
  uint64_t serial = 0;               // tracking order
  b2Body* body = nullptr;
  b2Fixture* fixture = nullptr;  // none while the shape is degenerate
  Affine matrix;                 // the object's world matrix at the last sync
  BodyPose pose;                 // where the body was put (or read back from)
  BodyPose shapePose;            // the scale the fixture was built with
  Collider built;                // the collider fields the fixture was built from
  bool enabled = true;           // the collider's flag at the last sync
  bool poseOk = true;            // the world matrix was finite
  bool warned = false;
  bool canOverlap() const { return enabled && poseOk && fixture; }
};

namespace {

// Trigger fixture against everything whose broad-phase box it touches.
class TriggerQuery : public b2QueryCallback {
 public:
  TriggerQuery(const Tracked& self, OverlapPairs& pairs) : self_(self), pairs_(pairs) {}
  bool ReportFixture(b2Fixture* f) override {
    auto* other = reinterpret_cast<const Tracked*>(f->GetUserData().pointer);
    if (!other || other == &self_ || !other->canOverlap()) return true;
    if (shapesOverlap(*self_.fixture->GetShape(), self_.body->GetTransform(), *f->GetShape(),
                      f->GetBody()->GetTransform()))
      pairs_.add(self_.serial, self_.ref, other->serial, other->ref);
    return true;
  }

 private:
  const Tracked& self_;
  OverlapPairs& pairs_;
};

class PointHits : public b2QueryCallback {
 public:
  PointHits(b2Vec2 p, std::vector<const Tracked*>& out) : p_(p), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    auto* t = reinterpret_cast<const Tracked*>(f->GetUserData().pointer);
    if (t && t->canOverlap() && f->TestPoint(p_)) out_.push_back(t);
    return true;
  }

 private:
  b2Vec2 p_;
  std::vector<const Tracked*>& out_;
};

}  // namespace

struct Physics::Impl {
  explicit Impl(Scene& s) : scene(s), world(b2Vec2(0, kGravity)) {}

  Scene& scene;
  b2World world;
  std::vector<std::unique_ptr<Tracked>> tracked;  // in tracking order, so serials ascend
  std::unordered_map<const SceneObject*, Tracked*> byObject;
  uint64_t nextSerial = 1;
  uint64_t syncedChanges = 0;  // the scene's change count when transforms were last synced
  bool overlapsStale = true;   // something moved, appeared or went since the last overlap search
  bool stepping = false;
  bool bodiesMoved = false;  // a body moved in the last simulated step
  int exitDepth = 0;

  struct PendingExit {
    OverlapPair pair;
    bool sent = false;
  };
  OverlapPairs pairs;
  std::vector<ZoneNotice> touching;      // this step's enters and stays
  std::vector<OverlapPair> ended;        // scratch for pairs that parted or lost a side
  std::vector<PendingExit> pendingExits; // exits not sent yet
  std::vector<Tracked*> movers;          // enabled kinematic and dynamic bodies
  std::vector<const Tracked*> hits;      // point query scratch

  // --- tracking ---

  Tracked* bySerial(uint64_t serial) const {
    auto it = std::lower_bound(tracked.begin(), tracked.end(), serial,
                               [](const std::unique_ptr<Tracked>& t, uint64_t s) { return t->serial < s; });
    return it != tracked.end() && (*it)->serial == serial ? it->get() : nullptr;
  }

  void track(SceneObject& obj) {
    if (!obj.collider() || obj.isDestroyed() || !obj.activeInHierarchy() || byObject.count(&obj)) return;
    auto t = std::make_unique<Tracked>();
    t->ref = obj.ref();
    t->key = &obj;
    t->serial = nextSerial++;
    t->matrix = obj.worldMatrix();
    t->pose = poseFromMatrix(t->matrix);
    t->poseOk = t->pose.isFinite();
    t->enabled = obj.collider()->enabled;

    b2BodyDef def;
    def.type = bodyTypeOf(obj.rigidBody());
    if (t->poseOk) {
      def.position = t->pose.position;
      def.angle = t->pose.angle;
    }
    if (const RigidBody* rb = obj.rigidBody()) {
      def.gravityScale = finiteOr(rb->gravityScale, 0);
      def.fixedRotation = rb->fixedRotation;
    }
    def.enabled = t->enabled && t->poseOk;
    def.userData.pointer = reinterpret_cast<uintptr_t>(t.get());
    t->body = world.CreateBody(&def);
    rebuildFixture(*t, obj);

    byObject.emplace(&obj, t.get());
    tracked.push_back(std::move(t));
    overlapsStale = true;
  }

  void untrack(SceneObject& obj) {
    if (auto it = byObject.find(&obj); it != byObject.end()) {
      Tracked* t = it->second;
      byObject.erase(it);
      removeEntry(t);
    }
    // A removed object's memory lasts only to the end of the frame: its partners get their
    // exits now, while it can still be named.
    if (obj.isDestroyed()) sendPendingExits(&obj);
  }

  void removeEntry(Tracked* t) {
    pairs.dropSerial(t->serial, ended);
    queueEnded();
    world.DestroyBody(t->body);
    std::erase_if(tracked, [t](const std::unique_ptr<Tracked>& u) { return u.get() == t; });
    overlapsStale = true;
  }

  void queueEnded() {
    for (OverlapPair& p : ended) pendingExits.push_back({std::move(p), false});
    ended.clear();
  }

  // --- sync ---

  void warnOnce(Tracked& t, const SceneObject& o) {
    if (t.warned) return;
    t.warned = true;
    errorLog("Physics: the collider of " + o.path() + " has no area or a broken transform; it is left out");
  }

  void applyEnabled(Tracked& t) {
    bool want = t.enabled && t.poseOk;
    if (t.body->IsEnabled() != want) t.body->SetEnabled(want);
  }

  void rebuildFixture(Tracked& t, const SceneObject& o) {
    if (t.fixture) {
      t.body->DestroyFixture(t.fixture);
      t.fixture = nullptr;
    }
    t.built = *o.collider();
    t.shapePose = t.pose;
    overlapsStale = true;
    ColliderShape shape;
    if (!t.poseOk || !buildShape(t.built, t.pose, shape)) return warnOnce(t, o);
    t.warned = false;
    b2FixtureDef fd;
    fd.shape = &shape.shape();
    fd.density = 1;
    fd.friction = 0;  // a ball pressed on a wall slides along it rather than sticking
    fd.isSensor = t.built.isTrigger;
    // Trigger overlaps are found by our own query; Box2D need not make contacts for them.
    if (t.built.isTrigger) fd.filter.maskBits = 0;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&t);
    t.fixture = t.body->CreateFixture(&fd);
  }

  void applyBodySettings(Tracked& t, const RigidBody* rb) {
    b2BodyType type = bodyTypeOf(rb);
    if (t.body->GetType() != type) {
      t.body->SetType(type);
      overlapsStale = true;
    }
    if (!rb) return;
    float g = finiteOr(rb->gravityScale, 0);
    if (t.body->GetGravityScale() != g) t.body->SetGravityScale(g);
    if (t.body->IsFixedRotation() != rb->fixedRotation) t.body->SetFixedRotation(rb->fixedRotation);
  }

  // False when the entry no longer belongs in the world.
  bool syncEntry(Tracked& t, bool sceneChanged) {
    SceneObject* o = t.ref.get();
    if (!o || !o->activeInHierarchy() || !o->collider()) return false;
    const Collider& c = *o->collider();
    bool reenabled = false;
    if (c.enabled != t.enabled) {
      t.enabled = c.enabled;
      reenabled = c.enabled;  // it may have moved while it was out
      applyEnabled(t);
      overlapsStale = true;
    }
    if (!t.enabled) return true;
    applyBodySettings(t, o->rigidBody());

    bool paramsChanged = !sameParams(c, t.built);
    // The scene's change counter moves with every transform change: when it stands still
    // no object moved, and the world matrices need not be computed.
    if (!sceneChanged && !reenabled && !paramsChanged) return true;
    Affine m = o->worldMatrix();
    if (!paramsChanged && sameMatrix(m, t.matrix)) return true;
    t.matrix = m;
    overlapsStale = true;

    BodyPose pose = poseFromMatrix(m);
    bool wasOk = t.poseOk;
    t.poseOk = pose.isFinite();
    if (!t.poseOk) {
      warnOnce(t, *o);
      applyEnabled(t);
      return true;
    }
    t.pose = pose;
    if (paramsChanged || !wasOk || !sameShapeScale(pose, t.shapePose)) rebuildFixture(t, *o);
    applyEnabled(t);
    if (t.body->GetPosition() != pose.position || t.body->GetAngle() != pose.angle)
      t.body->SetTransform(pose.position, pose.angle);
    return true;
  }

  void syncAll() {
    bool sceneChanged = scene.changeCount() != syncedChanges;
    movers.clear();
    bool anyGone = false;
    for (auto& up : tracked) {
      Tracked& t = *up;
      if (!syncEntry(t, sceneChanged)) {
        anyGone = true;
        continue;
      }
      if (t.body->IsEnabled() && t.body->GetType() != b2_staticBody && t.ref->rigidBody()) movers.push_back(&t);
    }
    if (anyGone) dropGone();
    syncedChanges = scene.changeCount();
  }

  // Entries whose object went without being untracked (a safety net; the scene untracks).
  void dropGone() {
    std::vector<Tracked*> gone;
    for (auto& up : tracked) {
      SceneObject* o = up->ref.get();
      if (!o || !o->activeInHierarchy() || !o->collider()) gone.push_back(up.get());
    }
    for (Tracked* t : gone) {
      byObject.erase(t->key);
      removeEntry(t);
    }
  }

  // --- simulation ---

  void simulate(float dt) {
    for (Tracked* t : movers) {
      Vec2 v = t->ref->rigidBody()->velocity;
      t->body->SetLinearVelocity(b2Vec2(finiteOr(v.x, 0), finiteOr(v.y, 0)));
    }
    world.Step(dt, kVelocityIterations, kPositionIterations);
    bodiesMoved = false;
    for (Tracked* t : movers) bodiesMoved |= writeBack(*t);
  }

  // The object follows its body; the body's velocity goes back to the game. True when
  // the body visibly moved or turned.
  bool writeBack(Tracked& t) {
    SceneObject& o = *t.ref;
    RigidBody& rb = *o.rigidBody();
    b2Vec2 p = t.body->GetPosition();
    float angle = t.body->GetAngle();
    bool turned = !rb.fixedRotation && angle != t.pose.angle;
    const bool moved = p != t.pose.position || turned;
    // A body settling against a wall creeps by ever smaller amounts: that is not rolling.
    const bool rolling = turned || (p - t.pose.position).LengthSquared() > kRollingStep * kRollingStep;
    if (moved) {
      o.setPosition({p.x, p.y, o.position().z});
      if (turned) {
        Vec3 e = o.eulerAngles();
        o.setEulerAngles({e.x, e.y, angle * 180.0f / kPi});
      }
      t.matrix = o.worldMatrix();
      t.pose.position = p;
      t.pose.angle = angle;
      overlapsStale = true;
    }
    b2Vec2 v = t.body->GetLinearVelocity();
    rb.velocity = {v.x, v.y};
    return rolling;
  }

  // --- overlaps ---

  void findOverlaps() {
    if (!overlapsStale) {
      pairs.carryOn();
    } else {
      pairs.begin();
      for (auto& up : tracked) {
        const Tracked& t = *up;
        if (!t.canOverlap() || !t.fixture->IsSensor()) continue;
        TriggerQuery query(t, pairs);
        world.QueryAABB(&query, t.fixture->GetAABB(0));
      }
      overlapsStale = false;
    }
    pairs.finish(touching, ended);
    queueEnded();
  }

  bool pairCurrent(const OverlapPair& p) const { return bySerial(p.low) && bySerial(p.high); }

  // The hook on every live behaviour of `self`, in behaviour order. Enter and stay stop as
  // soon as a hook has broken the pair up; an exit only needs both objects to exist.
  void notifySide(const OverlapPair& pair, const ObjRef& self, const ObjRef& other, ZoneEvent event) {
    SceneObject* s = self.get();
    if (!s) return;
    size_t count = s->behaviours().size();  // behaviours added by a hook wait for the next report
    for (size_t i = 0; i < count; ++i) {
      s = self.get();
      SceneObject* o = other.get();
      if (!s || !o || i >= s->behaviours().size()) return;
      if (event != ZoneEvent::Exit && !pairCurrent(pair)) return;
      SceneBehaviour& b = *s->behaviours()[i];
      if (!b.isLive()) continue;
      switch (event) {
        case ZoneEvent::Enter: b.onZoneEnter(*o); break;
        case ZoneEvent::Stay: b.onZoneStay(*o); break;
        case ZoneEvent::Exit: b.onZoneExit(*o); break;
      }
    }
  }

  void notifyPair(const OverlapPair& pair, ZoneEvent event) {
    notifySide(pair, pair.a, pair.b, event);
    notifySide(pair, pair.b, pair.a, event);
  }

  // Sends the exits still owed (only those naming `only`, when given). Hooks may queue more,
  // which this same pass also sends.
  void sendPendingExits(const SceneObject* only) {
    ++exitDepth;
    for (size_t i = 0; i < pendingExits.size(); ++i) {
      if (pendingExits[i].sent || (only && !pendingExits[i].pair.involves(only))) continue;
      pendingExits[i].sent = true;
      OverlapPair pair = pendingExits[i].pair;  // a hook may grow the list
      notifyPair(pair, ZoneEvent::Exit);
    }
    if (--exitDepth == 0) std::erase_if(pendingExits, [](const PendingExit& e) { return e.sent; });
  }

  void step(float dt) {
    if (stepping) return;  // a hook cannot step the world it is called from
    stepping = true;
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    syncAll();
    if (!movers.empty() && dt > 0) simulate(dt);
    else if (movers.empty()) bodiesMoved = false;
    syncedChanges = scene.changeCount();  // our own write-back is already in the world
    findOverlaps();
    // Enters and stays first, then exits, so a record zone that loses one of two objects
    // reads empty until the next step reports the one that stays.
    for (const ZoneNotice& n : touching) notifyPair(n.pair, n.event);
    touching.clear();
    sendPendingExits(nullptr);
    stepping = false;
  }

  // --- point query ---

  SceneObject* pointQuery(Vec2 point, const SceneObject* ignore) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    syncAll();
    b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    hits.clear();
    PointHits query(p, hits);
    world.QueryAABB(&query, box);
    SceneObject* best = nullptr;
    for (const Tracked* t : hits) {
      SceneObject* o = t->ref.get();
      if (!o || (ignore && (o == ignore || ignore->isAncestorOf(o)))) continue;
      if (!best || drawnAfter(*o, *best)) best = o;
    }
    hits.clear();
    return best;
  }
};

Physics::Physics(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
Physics::~Physics() = default;

void Physics::step(float dt) { impl_->step(dt); }
SceneObject* Physics::pointQuery(Vec2 worldPoint, const SceneObject* ignore) {
  return impl_->pointQuery(worldPoint, ignore);
}
void Physics::track(SceneObject& obj) { impl_->track(obj); }
void Physics::untrack(SceneObject& obj) { impl_->untrack(obj); }
size_t Physics::trackedCount() const { return impl_->tracked.size(); }
bool Physics::bodiesMoving() const {
  if (impl_->bodiesMoved) return true;
  // A velocity the game set since the last step: the next step moves the body.
  for (const auto& t : impl_->tracked) {
    const SceneObject* o = t->ref.get();
    if (!o || !o->rigidBody() || !t->body->IsEnabled() || t->body->GetType() == b2_staticBody) continue;
    const Vec2 v = o->rigidBody()->velocity;
    const b2Vec2 now = t->body->GetLinearVelocity();
    if (v.x != now.x || v.y != now.y) return true;
  }
  return false;
}

}  // namespace kh
