/*
 * Turns the stored count of finished levels into a row of doors, and a press on a door into a
 * running level. onWake gives the doors their handlers and numbers, onEnable opens doors by the
 * count, and DoorOpen passes the choice on through UIManager::selectLevel. A door's number is its
 * child index plus one throughout. Nothing here locks a door again: a showing only opens more.
 */
#include "shell/level_screen.h"

#include <string>

#include "platform/scene/tween.h"

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/content/behaviour_registry.h"
#include "platform/content/content_library.h"
#include "platform/scene/widgets.h"
#include "platform/store/progress_store.h"
#include "shell/game_services.h"
#include "shell/ui_manager.h"

// Kept apart from onEnable because it adds to lists: a second pass would make one press act twice
// and put a second label on each door.
void LevelScreen::onWake() {
  kh::SceneObject* group = doorGroup.get();
  if (!group) return;
  auto& services = kh::GameServices::current();
  kh::ContentLibrary& content = services.content ? *services.content : kh::ContentLibrary::global();
  for (size_t i = 0; i < group->childCount(); ++i) {
    kh::SceneObject* door = group->child(i);
    const int n = static_cast<int>(i) + 1;
    if (door->button()) {
      // The handlers outlive this call, so they hold a reference that is looked up again at each
      // press, and their own copy of n.
      kh::BehaviourRef self = ref();
      door->button()->onClick.push_back([self, n] {
        auto* screen = static_cast<LevelScreen*>(self.get());
        if (!screen || !screen->isLive()) return;
        kh::playSound(kh::sound::kLevelDoor);
        screen->DoorOpen(n);
      });
      door->button()->onRefused.push_back([self, n] {  // still locked: buzz and shake the padlock
        kh::playSound(kh::sound::kWrong);
        auto* screen = static_cast<LevelScreen*>(self.get());
        if (screen && screen->isLive()) screen->shakePadlock(n);
      });
    }
    std::string error;
    kh::SceneObject* label = content.instantiate(kLabelTemplate, *door, &error);
    if (!label) continue;  // the door still works without its number; the error is logged
    // A mirrored door gets a mirrored label, so the two together read the right way round.
    if (door->localScale().x < 0) label->setLocalScale({-1, 1, 1});
    if (label->text()) {
      label->text()->setText(std::to_string(n));
      // Three digits in the two-digit size would run edge to edge on the door's plate.
      if (n >= 100) label->text()->setFontSize(label->text()->fontSize() * kThreeDigitScale);
    }
  }
}

void LevelScreen::shakePadlock(int whichDoor) {
  kh::SceneObject* group = doorGroup.get();
  if (!group || whichDoor < 1 || whichDoor > static_cast<int>(group->childCount())) return;
  kh::SceneObject* padlock = group->child(static_cast<size_t>(whichDoor) - 1)->findChild(kPadlockName);
  // An open door's padlock is hidden and has nothing to shake. A door already in shaking_ is left
  // to finish, so two sequences never turn the same padlock at once.
  if (!padlock || !padlock->activeInHierarchy() || shaking_.count(whichDoor)) return;
  shaking_.insert(whichDoor);
  // Five turns of 0.06 seconds, 0.3 in all, each smaller than the one before; the last ends at 0,
  // so the padlock hangs straight again.
  kh::TweenSequence shake;
  for (float angle : {16.0f, -14.0f, 10.0f, -6.0f, 0.0f})
    shake.append(kh::Tween::rotateLocal(*padlock, {0, 0, angle}, 0.06));
  kh::BehaviourRef self = ref();
  // Runs only if the shake gets to its end. One that is cut short leaves its number in shaking_,
  // which is how onEnable knows which padlocks to straighten.
  shake.onComplete([self, whichDoor] {
    if (auto* screen = static_cast<LevelScreen*>(self.get())) screen->shaking_.erase(whichDoor);
  });
  play(std::move(shake));
}

void LevelScreen::onEnable() {
  kh::SceneObject* group = doorGroup.get();
  // A shake cut short by leaving the screen leaves no padlock askew.
  for (int n : shaking_)
    if (group && n <= static_cast<int>(group->childCount()))
      if (kh::SceneObject* padlock = group->child(static_cast<size_t>(n) - 1)->findChild(kPadlockName))
        padlock->setLocalEulerAngles({0, 0, 0});
  // Without this, a door whose shake was cut short would be refused by shakePadlock from then on.
  shaking_.clear();
  kh::ProgressStore* store = kh::GameServices::current().store;
  if (!group || !store) return;
  const int d = store->get("DONE_LEVEL");
  const int doors = static_cast<int>(group->childCount());
  // A count beyond the doors opens them all; a negative one opens none.
  const int opened = std::clamp(d, 0, doors);
  // With 3 stored, indices 0 to 2 (levels 1 to 3) get the open picture, the mark and the
  // unlocking.
  for (int i = 0; i < opened; ++i) {
    kh::SceneObject* door = group->child(i);
    if (door->image() && openDoor) door->image()->setSprite(openDoor);
    if (kh::SceneObject* mark = door->findChild(kDoneMarkName)) mark->setActive(true);
    unlock(*door);
  }
  // The first unfinished level: with 3 done, index 3 is level 4. With none done it is level 1, and
  // with all done there is no such child.
  if (opened < doors) unlock(*group->child(opened));
}

void LevelScreen::unlock(kh::SceneObject& door) {
  if (door.button()) door.button()->setInteractable(true);
  if (kh::SceneObject* padlock = door.findChild(kPadlockName)) padlock->setActive(false);
}

// selectLevel has to be set first, because the level host reads it in its onEnable to pick the
// template. There is no lock check here; locked doors are held back by their buttons.
void LevelScreen::DoorOpen(int whichDoor) {
  UIManager::selectLevel = whichDoor;
  UIManager::Is_LevelManager(true);
  UIManager::Is_LevelScreen(false);
}

void LevelScreen::OnClick_Back() {
  object().setActive(false);
  UIManager::Is_MainScreen(true);
}

KH_REGISTER_BEHAVIOUR(LevelScreen) {
  c.field("doorGroup", &LevelScreen::doorGroup);
  c.field("openDoor", &LevelScreen::openDoor);
  c.handler("DoorOpen", &LevelScreen::DoorOpen);
  c.handler("OnClick_Back", &LevelScreen::OnClick_Back);
}
