// Level 9, the reading room: one of the things in the room hides an envelope; the letter in
// it names the word, "DESTINY", to be spelt on the letter tiles of the floor. A wrong tile
// flashes red for a second and costs nothing; a right one turns green and is done with.
#include <string>
#include <vector>
#include "levels/room.h"
#include "platform/audio/audio_service.h"

#include "mechanics/search_spots.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level9 : public room::Room {
 public:
  kh::ObjRef envelop;       // the envelope behind the special spot
  kh::ObjRef envelopPopUp;  // the open letter
  kh::ObjRef pathGroup;     // the letter tiles; a tile's letter is the first character of its name
  std::string Name = "DESTINY";
  int counter = 0;          // letters found so far

  void onWake() override {
    if (envelop) envelop->setActive(false);
    forEachTile([this](kh::SceneObject& tile) {
      if (!tile.button()) return;
      kh::ObjRef t = tile.ref();
      tile.button()->onClick.push_back([this, t] { SelectPath(t.get()); });
      tile.button()->setEnabled(false);
    });
  }

  void HidePlace(kh::SceneObject* t) { kSpots.tap(*this, t, envelop.get()); }

  void OpenEnvelop() {
    if (envelopPopUp) envelopPopUp->setActive(true);
    after(1.0, [this] {
      if (envelopPopUp) envelopPopUp->setActive(false);
    });
    // Tiles already found stay dead: opening the letter again must not wake them.
    forEachTile([this](kh::SceneObject& tile) {
      if (tile.button() && !isFound(tile)) tile.button()->setEnabled(true);
    });
  }

  void SelectPath(kh::SceneObject* t) {
    if (!t || counter >= static_cast<int>(Name.size())) return;
    kh::Image* image = t->image();
    if (!t->name().empty() && t->name()[0] == Name[static_cast<size_t>(counter)]) {
      if (image) image->setColor(kGreen);
      found_.push_back(t->ref());
      if (++counter == static_cast<int>(Name.size())) startRoutine(OpenDoor());
      if (t->button()) t->button()->setEnabled(false);
      return;
    }
    if (image) image->setColor(kRed);
    kh::playSound(kh::sound::kWrong);
    kh::ObjRef tile = t->ref();
    after(1.0, [this, tile] {
      // A tile found while its red flash was still running keeps its green.
      if (kh::SceneObject* s = tile.get(); s && s->image() && !isFound(*s)) s->image()->setColor(kWhite);
    });
  }

  kh::Routine OpenDoor() {
    if (envelop) envelop->setActive(false);
    co_await kh::wait(0.1);
    swapDoors();
    forEachTile([](kh::SceneObject& tile) {
      if (tile.button()) tile.button()->setEnabled(false);
    });
  }

 private:
  template <class F>
  void forEachTile(F f) {
    if (!pathGroup) return;
    for (auto& c : pathGroup->children()) f(*c);
  }
  bool isFound(const kh::SceneObject& tile) const {
    for (const kh::ObjRef& f : found_)
      if (f.get() == &tile) return true;
    return false;
  }

  std::vector<kh::ObjRef> found_;  // tiles pressed right, in order
  static constexpr kh::Color kGreen{0, 1, 0, 1};
  static constexpr kh::Color kRed{1, 0, 0, 1};
  static constexpr kh::Color kWhite{1, 1, 1, 1};
  // Every other spot comes back after a second; "HiddenPlace" stays away and shows the envelope.
  static inline const kh::SearchSpots kSpots{{kh::SearchSpots::Hide::Deactivate, "HiddenPlace", false, true}};
};

KH_REGISTER_BEHAVIOUR(Level9) {
  Level9::registerBase(c);
  c.field("envelop", &Level9::envelop);
  c.field("envelopPopUp", &Level9::envelopPopUp);
  c.field("pathGroup", &Level9::pathGroup);
  c.field("Name", &Level9::Name);
  c.handler("HidePlace", &Level9::HidePlace);
  c.handler("OpenEnvelop", &Level9::OpenEnvelop);
}
