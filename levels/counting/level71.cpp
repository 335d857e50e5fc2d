// Level 71: a ship's hold in the dark; lighting the torch shows the lock and the code on the
// cargo crate, "23665". Two more ways: raise the six barrel stacks to the pattern on the
// loading chart, 2, 4, 6, 6, 4, 2; or pull the anchor chain aside and up.
#include "levels/counting/columns.h"
#include "levels/keypad/keypad_room.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/tween.h"
#include "platform/scene/widgets.h"

class Level71 : public keypad_room::TorchKeypadRoom {
 public:
  Level71() : TorchKeypadRoom(71) {}

  kh::ObjRef sidewood;
  kh::ObjRef mainChain;
  kh::ObjRef itemList;
  kh::counting::ColumnCounts counter{};  // taps per column

  void OnClick_PlusItems(int num) {
    if (kh::counting::plusItem(itemList.get(), counter, num)) startRoutine(openDoorAfterDelay());
  }

  // The chain is drawn aside, the side wood drops away and the chain's two pieces show,
  // then it is drawn up; the door opens when it is up. The button works once.
  void OnClick_Tap() {
    kh::SceneObject* chain = mainChain.get();
    if (!chain) return;
    if (kh::SceneObject* parent = chain->parent(); parent && parent->button()) parent->button()->setEnabled(false);
    kh::ObjRef chainRef = chain->ref();
    auto halfway = [this, chainRef] {
      if (sidewood) sidewood->setActive(false);
      if (kh::SceneObject* c = chainRef.get())
        for (size_t i = 0; i < 2; ++i)
          if (kh::SceneObject* piece = c->child(i)) piece->setActive(true);
    };
    play(kh::TweenSequence()
             .append(kh::Tween::moveLocal(*chain, {-8.9f, 0, 0}, kPullSeconds))
             .appendCallback(halfway)
             .append(kh::Tween::moveLocal(*chain, {-8.9f, 244.42f, 0}, kPullSeconds))
             .onComplete([this] { startRoutine(openDoorAfterDelay()); }));
  }

 protected:
  // However the door opened (code, flags or chain), nothing of the chain is left across it.
  void onFrame() override {
    if (chainCleared_ || !openDoor || !openDoor->activeSelf()) return;
    chainCleared_ = true;
    if (sidewood) sidewood->setActive(false);
    if (kh::SceneObject* chain = mainChain.get(); chain && chain->parent()) chain->parent()->setActive(false);
  }

 private:
  static constexpr double kPullSeconds = 0.5;
  bool chainCleared_ = false;
};

KH_REGISTER_BEHAVIOUR(Level71) {
  Level71::registerBase(c);
  c.field("sidewood", &Level71::sidewood);
  c.field("mainChain", &Level71::mainChain);
  c.field("itemList", &Level71::itemList);
  c.handler("OnClick_PlusItems", &Level71::OnClick_PlusItems);
  c.handler("OnClick_Tap", &Level71::OnClick_Tap);
}
