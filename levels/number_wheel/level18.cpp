// Level 18, the study at night: the room is dark but for the glowing light switch. With the
// light on, the magnifying glass on the shelf can be carried over the note on the desk,
// whose tiny writing then shows large. The digits open the number-wheel lock of the black
// bag; the key inside, carried into the door's lock, turns and the door opens.
#include <algorithm>
#include <string>
#include <string_view>
#include "levels/room.h"

#include "levels/drop_zone/drop_zone.h"
#include "levels/zones/l18_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/core/debug_log.h"
#include "platform/scene/widgets.h"

namespace {
constexpr std::string_view kWheelSprites = "EXPORTING/18/ZOOMpasslock/";
constexpr std::string_view kCombination = "72644";  // the first five wheels, left to right
// The room's open area in its own pixels: above the banner strip, inside the canvas.
constexpr float kRoomHalfWidth = 360, kRoomTop = 640, kRoomBottom = -540;

kh::SpriteRef wheelSprite(int digit) {
  return kh::ContentLibrary::global().sprite(std::string(kWheelSprites) + std::to_string(digit) + "_number");
}

// A wheel shows the digit its sprite is named after ("7_number"); '\0' when it shows none.
char digitShown(const kh::Image* img) {
  if (!img || !img->sprite() || img->sprite()->name.empty()) return '\0';
  char c = img->sprite()->name[0];
  return c >= '0' && c <= '9' ? c : '\0';
}

void setColliderEnabled(const kh::ObjRef& o, bool on) {
  if (o && o->collider()) o->collider()->enabled = on;
}

}  // namespace

class Level18 : public room::ZoneRoom<Level18, L18_Intersect, room::Listen::WhileShown> {
 public:
  kh::ObjRef key;
  kh::ObjRef keyAnimate;
  kh::ObjRef Bag;
  kh::ObjRef zoomGlass;
  kh::ObjRef showPassword;
  kh::ObjRef lockScreen;
  kh::ObjRef numberGroup;
  kh::ImageRef switchImg;
  kh::SpriteRef switchOn = nullptr;
  kh::ObjRef Dark;
  kh::ObjRef Ray;

  void SwitchOn() {
    if (kh::Image* sw = switchImg.get()) {
      sw->setSprite(switchOn);
      if (kh::Button* b = sw->object().button()) b->setEnabled(false);
    }
    if (Dark) Dark->setActive(false);
    if (Ray) Ray->setActive(true);
    setColliderEnabled(zoomGlass, true);  // now the glass can be picked up
  }

  void OnClick_Bag() {
    if (Bag && Bag->button()) Bag->button()->setEnabled(false);
    if (lockScreen) lockScreen->setActive(true);
  }

  // One tap turns a wheel one digit on, 9 back to 0.
  void ChangeNumber(kh::Image* img) {
    if (!img) return;
    char d = digitShown(img);
    if (d == '\0') kh::debugLog("Level18: a wheel shows no digit; it turns to 0");
    img->setSprite(wheelSprite(d == '\0' || d >= '9' ? 0 : d - '0' + 1));
    if (wheelsRead(kCombination)) openBag();
  }

  void LevelComplete() { drop_zone::lockTurn(*this, drag, key, keyAnimate, [this] { startRoutine(OpenDoor()); }); }

  void onEnable() override {
    drag.takeOrigin();
    ZoneRoom::onEnable();
    hookWheels();
  }
  void onFrame() override {
    const bool carryingGlass = drag.move && drag.move.get() == zoomGlass.get();
    drag.frame();
    if (carryingGlass && !drag.move) keepGlassInSight();
  }

 private:
  // Every wheel's button turns its own wheel. Hooked once: a room shown again must not
  // turn a wheel twice a tap.
  void hookWheels() {
    if (wheelsHooked || !numberGroup) return;
    wheelsHooked = true;
    for (const auto& child : numberGroup->children()) {
      kh::Button* b = child->button();
      if (!b) continue;
      kh::ObjRef wheel = child->ref();
      b->onClick.push_back([this, wheel] {
        if (kh::SceneObject* w = wheel.get()) ChangeNumber(w->image());
      });
    }
  }

  bool wheelsRead(std::string_view digits) const {
    if (!numberGroup) return false;
    for (size_t i = 0; i < digits.size(); ++i) {
      kh::SceneObject* wheel = numberGroup->child(i);
      if (!wheel || digitShown(wheel->image()) != digits[i]) return false;
    }
    return true;
  }

  void openBag() {
    if (lockScreen) lockScreen->setActive(false);
    if (Bag && Bag->image())
      Bag->image()->setSprite(kh::ContentLibrary::global().sprite("EXPORTING/18/blackbag/open-bag"));
    if (key) key->setActive(true);
  }

  // Step 4 of the drag: the glass carried over the note shows its digits at once.
  void readIfOverPaper(kh::SceneObject* hit) {
    kh::SceneObject* carried = drag.move.get();
    if (!carried || carried->name() != "ZoomGlass" || !hit || hit->name() != "Paper") return;
    drag.move = {};
    if (showPassword) showPassword->setActive(true);
    if (zoomGlass) zoomGlass->setActive(false);
    if (Bag && Bag->button()) Bag->button()->setEnabled(true);
  }

  // The glass stays where it is let go, but whole inside the room: let go at the bottom
  // edge it would lie under the banner, out of sight and out of reach.
  void keepGlassInSight() {
    kh::SceneObject* glass = zoomGlass.get();
    if (!glass || !glass->activeSelf()) return;
    const kh::Vec2 half = glass->size() * 0.5f;
    kh::Vec3 at = glass->localPosition();
    at.x = std::clamp(at.x, -kRoomHalfWidth + half.x, kRoomHalfWidth - half.x);
    at.y = std::clamp(at.y, kRoomBottom + half.y, kRoomTop - half.y);
    glass->setLocalPosition(at);
  }

  kh::OriginReturnDrag::Config dragConfig() {
    auto c = drop_zone::dragOf(kh::OriginReturnDrag::Form::B2, key, "Key");
    c.extraPicks = {{"ZoomGlass", &zoomGlass}};
    c.whileCarrying = [this](kh::SceneObject* hit) { readIfOverPaper(hit); };
    return c;
  }

  bool wheelsHooked = false;
  kh::OriginReturnDrag drag{*this, dragConfig()};
};

KH_REGISTER_BEHAVIOUR(Level18) {
  Level18::registerBase(c);
  c.field("key", &Level18::key);
  c.field("keyAnimate", &Level18::keyAnimate);
  c.field("Bag", &Level18::Bag);
  c.field("zoomGlass", &Level18::zoomGlass);
  c.field("showPassword", &Level18::showPassword);
  c.field("lockScreen", &Level18::lockScreen);
  c.field("numberGroup", &Level18::numberGroup);
  c.field("switchImg", &Level18::switchImg);
  c.field("switchOn", &Level18::switchOn);
  c.field("Dark", &Level18::Dark);
  c.field("Ray", &Level18::Ray);
  c.handler("SwitchOn", &Level18::SwitchOn);
  c.handler("OnClick_Bag", &Level18::OnClick_Bag);
  c.handler("ChangeNumber", &Level18::ChangeNumber);
}
