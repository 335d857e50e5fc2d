/*
 * Runs one tap from start to finish: the spot is hidden in the configured style, then it either
 * reveals the hidden object and stays away, or a timer on the owner undoes the hiding. Hiding,
 * showing and revealing are static and tolerate a missing image, button or collider, so the
 * delayed step needs only the spot and its style.
 */
#include "mechanics/search_spots.h"

#include "platform/audio/audio_service.h"
#include "platform/audio/sound_names.h"
#include "platform/physics/physics.h"
#include "platform/scene/widgets.h"

namespace kh {

bool SearchSpots::isSpecial(const SceneObject& spot) const {
  return config_.everySpotReveals || (config_.specialName && spot.name() == *config_.specialName);
}

void SearchSpots::hide(SceneObject& spot, Hide style, SpriteRef cracked) {
  switch (style) {
    case Hide::Deactivate: spot.setActive(false); break;
    case Hide::ImageOff:
      if (spot.image()) spot.image()->setEnabled(false);
      break;
    case Hide::ImageAndButtonOff:
      if (spot.image()) spot.image()->setEnabled(false);
      if (spot.button()) spot.button()->setEnabled(false);
      break;
    case Hide::Crack:
      // Without a cracked picture the image stays as it is, but the button below is still switched
      // off.
      if (spot.image() && cracked) spot.image()->setSprite(cracked);
      if (spot.button()) spot.button()->setEnabled(false);
      break;
  }
}

void SearchSpots::show(SceneObject& spot, Hide style) {
  switch (style) {
    case Hide::Deactivate: spot.setActive(true); break;
    case Hide::ImageOff:
      if (spot.image()) spot.image()->setEnabled(true);
      break;
    case Hide::ImageAndButtonOff:
      if (spot.image()) spot.image()->setEnabled(true);
      if (spot.button()) spot.button()->setEnabled(true);
      break;
    case Hide::Crack: break;  // a cracked spot stays cracked
  }
}

void SearchSpots::reveal(SceneObject& object, Reveal style) {
  switch (style) {
    case Reveal::Activate: object.setActive(true); break;
    case Reveal::EnableImageAndCollider:
      if (object.image()) object.image()->setEnabled(true);
      if (object.collider()) object.collider()->enabled = true;
      break;
  }
}

bool SearchSpots::tap(SceneBehaviour& owner, SceneObject* spot, SceneObject* hidden,
                      std::function<void()> onBack) const {
  if (!spot) return false;
  hide(*spot, config_.hide, config_.cracked);
  if (isSpecial(*spot)) {
    playSound(sound::kFound);
    // A null hidden object skips only the reveal: the found sound has played and the tap still
    // returns true.
    if (hidden) reveal(*hidden, config_.reveal);
    return true;
  }
  playSound(sound::kSearch);
  if (!config_.comesBack) return false;
  // The timer holds a reference and a copy of the style, not the raw spot or this object, because
  // the spot may be gone a second later.
  ObjRef again = spot->ref();
  Hide style = config_.hide;
  owner.after(kReturnDelay, [again, style, onBack = std::move(onBack)] {
    SceneObject* s = again.get();
    if (!s) return;  // the room was left
    show(*s, style);
    // Runs for cracked spots too, although show() changes nothing for them.
    if (onBack) onBack();
  });
  return false;
}

}  // namespace kh
