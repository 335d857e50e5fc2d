// Search spots: covers (pictures, tiles, cushions) that the player taps to look behind.
// A tapped spot gets out of the way for a second and comes back; the special spot,
// the one hiding the room's object, stays away and reveals that object. Each room picks
// its row of settings (hide style, special name, reveal style, whether spots come back)
// and keeps its own handler name (HidePlace, OnClick_Hide...).
//
// Rules: the return timer belongs to the room's behaviour, so it dies with the room;
// a spot removed before its timer ends is left alone.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/content/sprite.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace kh {

class SearchSpots {
 public:
  static constexpr double kReturnDelay = 1.0;

  enum class Hide {
    Deactivate,         // the spot's object is hidden
    ImageOff,           // its image is switched off; its button still works
    ImageAndButtonOff,  // image and button off: it cannot be tapped until it is back
    Crack,              // its image takes the cracked picture and its button stops working
  };
  enum class Reveal {
    Activate,                // the object starts hidden and is shown
    EnableImageAndCollider,  // the object is shown but invisible and unfindable; both are switched on
  };

  struct Config {
    Hide hide = Hide::Deactivate;
    std::optional<std::string> specialName;  // none: no spot is special
    bool everySpotReveals = false;           // every spot reveals, and none comes back
    bool comesBack = true;                   // other spots are shown again after kReturnDelay
    Reveal reveal = Reveal::Activate;
    SpriteRef cracked = nullptr;             // the picture of a cracked spot (Hide::Crack)
  };

  explicit SearchSpots(Config config) : config_(std::move(config)) {}
  const Config& config() const { return config_; }

  // Handles a tap on `spot`: hides it; a spot that reveals shows `hidden` and stays away,
  // any other comes back after a second (then `onBack` runs). Returns true when it revealed.
  bool tap(SceneBehaviour& owner, SceneObject* spot, SceneObject* hidden, std::function<void()> onBack = {}) const;

  bool isSpecial(const SceneObject& spot) const;
  static void hide(SceneObject& spot, Hide style, SpriteRef cracked = nullptr);
  static void show(SceneObject& spot, Hide style);
  static void reveal(SceneObject& object, Reveal style);

 private:
  Config config_;
};

}  // namespace kh
