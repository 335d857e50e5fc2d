// Level 25, the hotel room: the key is packed in the suitcase by the bed, the one with the
// door's luggage tag. Tapping it opens the lid (once) and shows the key; carried into the
// padlock it turns and the door opens.
#include "levels/drop_zone/drop_zone.h"
#include "levels/zones/l25_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/core/game_event.h"
#include "platform/scene/widgets.h"

class Level25 : public kh::SceneBehaviour {
 public:
  kh::ObjRef closeDoor;
  kh::ObjRef openDoor;
  kh::ObjRef key;
  kh::ObjRef keyAnimate;

  void OpenSutcase(kh::Image* sutcase) {
    if (key) key->setActive(true);
    if (!sutcase) return;
    sutcase->setSprite(kh::ContentLibrary::global().sprite("EXPORTING/25/open"));
    if (kh::Button* b = sutcase->object().button()) b->setEnabled(false);
  }

  // The zone's object is not needed: there is only the padlock.
  void LevelComplete(kh::SceneObject*) {
    drop_zone::lockTurn(*this, drag, key, keyAnimate, [this] { startRoutine(OpenDoor()); });
  }

  void onEnable() override {
    drag.takeOrigin();
    completeSub = {L25_Intersect::Complete,
                   L25_Intersect::Complete.subscribe([this](kh::SceneObject* g) { LevelComplete(g); })};
  }
  void onDisable() override { completeSub.reset(); }
  void onFrame() override { drag.frame(); }

  kh::Routine OpenDoor() {
    co_await kh::wait(0.1);
    if (closeDoor) closeDoor->setActive(false);
    if (openDoor) openDoor->setActive(true);
  }

 private:
  kh::Subscription<kh::GameEventObj> completeSub;
  kh::OriginReturnDrag drag{*this, drop_zone::dragOf(kh::OriginReturnDrag::Form::B2, key, "Key")};
};

KH_REGISTER_BEHAVIOUR(Level25) {
  c.field("closeDoor", &Level25::closeDoor);
  c.field("openDoor", &Level25::openDoor);
  c.field("key", &Level25::key);
  c.field("keyAnimate", &Level25::keyAnimate);
  c.handler("OpenSutcase", &Level25::OpenSutcase);
}
