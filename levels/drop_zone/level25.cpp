// Level 25, the hotel room: the key is packed in the suitcase by the bed, the one with the
// door's luggage tag. Tapping it opens the lid (once) and shows the key; carried into the
// padlock it turns and the door opens.
#include "levels/drop_zone/drop_zone.h"
#include "levels/room.h"
#include "levels/zones/l25_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/scene/widgets.h"

class Level25 : public room::ZoneRoom<Level25, L25_Intersect, room::Listen::WhileShown> {
 public:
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
    ZoneRoom::onEnable();
  }

 private:
  room::Driven<kh::OriginReturnDrag> drag{*this, drop_zone::dragOf(kh::OriginReturnDrag::Form::B2, key, "Key")};
};

KH_REGISTER_BEHAVIOUR(Level25) {
  Level25::registerBase(c);
  c.field("key", &Level25::key);
  c.field("keyAnimate", &Level25::keyAnimate);
  c.handler("OpenSutcase", &Level25::OpenSutcase);
}
