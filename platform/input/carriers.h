// Carriers: what in the scene carries objects under the pointer (a room's drag). Each
// carrier is listed while it lives, so the focus layer can offer its objects to the
// keyboard and a gamepad and tell when a carry by keys has ended.
#pragma once
#include <algorithm>
#include <vector>

namespace kh {

class Scene;
class SceneObject;

class Carrier {
 public:
  Carrier() { live().push_back(this); }
  Carrier(const Carrier&) : Carrier() {}
  Carrier& operator=(const Carrier&) { return *this; }
  virtual ~Carrier() { std::erase(live(), this); }

  // The scene the carrier works in, and whether it takes part now (its room is shown).
  virtual const Scene& carrierScene() const = 0;
  virtual bool carrierActive() const = 0;
  // Whether a press on this object would pick it up.
  virtual bool picks(const SceneObject& o) const = 0;
  // What is being carried now, or none.
  virtual const SceneObject* carried() const = 0;

  // The carriers of a scene that take part now.
  static std::vector<const Carrier*> activeIn(const Scene& scene) {
    std::vector<const Carrier*> out;
    for (const Carrier* c : live())
      if (c->carrierActive() && &c->carrierScene() == &scene) out.push_back(c);
    return out;
  }

 private:
  static std::vector<Carrier*>& live() {
    static std::vector<Carrier*> carriers;
    return carriers;
  }
};

}  // namespace kh
