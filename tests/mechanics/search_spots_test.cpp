// Search spots: each hide style, the special spot's reveal, the return after a second.
#include <gtest/gtest.h>

#include "mechanics/search_spots.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"

namespace kh {
namespace {

using Hide = SearchSpots::Hide;
using Reveal = SearchSpots::Reveal;

// Builds a small level, taps spots through SearchSpots, steps the scene at 60 frames a second and
// checks what the tap and its timer did to the spots and the key. SpotRoom holds the scene and
// plain pointers into it; the empty Room serves as the behaviour handed to tap. Time moves only
// when seconds() or frame() runs, so checks right after a tap see its immediate effect. The
// pointers are good until the scene destroys their objects.
class Room : public SceneBehaviour {};

struct SpotRoom {
  Scene scene;
  Room* room = nullptr;
  SceneObject* spot = nullptr;
  SceneObject* special = nullptr;
  SceneObject* key = nullptr;

  // The key starts hidden in the way the given Reveal undoes, so a test must hand SearchSpots the
  // same Reveal; otherwise the tap would switch on something that was never off.
  explicit SpotRoom(Reveal reveal) {
    SceneObject& r = scene.createObject("Level");
    room = static_cast<Room*>(&r.addBehaviour(std::make_unique<Room>()));
    spot = &scene.createObject("Statue", &r);
    special = &scene.createObject("Hide", &r);
    for (SceneObject* s : {spot, special}) {
      s->addImage();
      s->addButton();
    }
    key = &scene.createObject("Key", &r);
    key->addImage();
    key->addCollider();
    if (reveal == Reveal::Activate) {
      key->setActive(false);
    } else {
      key->image()->setEnabled(false);
      key->collider()->enabled = false;
    }
    scene.frame(1.0 / 60);
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses no frame:
  // 0.95 s gives 57 frames and 0.1 s gives 6.
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) scene.frame(1.0 / 60);
  }
};

// What a spot looks like: shown, image on, button on.
struct Look {
  bool active, image, button;
  friend bool operator==(Look, Look) = default;
};
// Reads the object's own active flag and the widgets' own enabled flags, so a deactivated spot
// still reports its image and button as on. That is why the Deactivate case expects {false, true,
// true}.
Look look(SceneObject& o) { return {o.activeSelf(), o.image()->enabled(), o.button()->enabled()}; }

struct StyleCase {
  Hide hide;
  Look hidden;
};

class SearchSpotStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(SearchSpotStyles, HideForASecondThenComeBack) {
  const StyleCase c = GetParam();
  SpotRoom r(Reveal::Activate);
  SearchSpots spots({c.hide, std::string("Hide"), false, true, Reveal::Activate});
  // The tapped spot is named "Statue", not "Hide", so the tap returns false and the key stays
  // hidden.
  EXPECT_FALSE(spots.tap(*r.room, r.spot, r.key));
  EXPECT_EQ(look(*r.spot), c.hidden);
  EXPECT_FALSE(r.key->activeSelf());
  // 57 frames fall just short of the second; the 6 below bring the total to 63, just past it. The
  // pair brackets the return without depending on the exact frame.
  r.seconds(0.95);
  EXPECT_EQ(look(*r.spot), c.hidden);
  r.seconds(0.1);
  EXPECT_EQ(look(*r.spot), (Look{true, true, true}));
}

INSTANTIATE_TEST_SUITE_P(SearchSpot, SearchSpotStyles,
                         ::testing::Values(StyleCase{Hide::Deactivate, {false, true, true}},
                                           StyleCase{Hide::ImageOff, {true, false, true}},
                                           StyleCase{Hide::ImageAndButtonOff, {true, false, false}}));

TEST(SearchSpot, TheSpecialSpotRevealsAndStaysAway) {
  for (Reveal reveal : {Reveal::Activate, Reveal::EnableImageAndCollider}) {
    SpotRoom r(reveal);
    SearchSpots spots({Hide::Deactivate, std::string("Hide"), false, true, reveal});
    EXPECT_TRUE(spots.tap(*r.room, r.special, r.key));
    EXPECT_FALSE(r.special->activeSelf());
    EXPECT_TRUE(r.key->activeSelf());
    EXPECT_TRUE(r.key->image()->enabled());
    if (reveal == Reveal::EnableImageAndCollider) {
      EXPECT_TRUE(r.key->collider()->enabled);
      // No frame runs between the tap and this query, so the enabled collider must be found by
      // physics at once.
      EXPECT_EQ(r.scene.physics().pointQuery(r.key->position().xy()), r.key);
    }
    r.seconds(2);
    EXPECT_FALSE(r.special->activeSelf());
  }
}

TEST(SearchSpot, ImageOffSpotsCanBeTappedAgainWhileAway) {
  SpotRoom r(Reveal::Activate);
  SearchSpots spots({Hide::ImageOff, std::string("Hide"), false, true, Reveal::Activate});
  spots.tap(*r.room, r.spot, r.key);
  r.seconds(0.5);
  spots.tap(*r.room, r.spot, r.key);  // its button still works: a second timer
  // 30 + 33 = 63 frames since the first tap but only 33 since the second, so only the first timer
  // can have run out.
  r.seconds(0.55);
  EXPECT_TRUE(r.spot->image()->enabled());  // the first timer brings it back
  // The revealed object is revealed again by a second tap on the special spot: no change.
  EXPECT_TRUE(spots.tap(*r.room, r.special, r.key));
  EXPECT_TRUE(spots.tap(*r.room, r.special, r.key));
  EXPECT_TRUE(r.key->activeSelf());
}

TEST(SearchSpot, EverySpotRevealsWhenNoneIsSpecialAndNoneComesBack) {
  SpotRoom r(Reveal::Activate);
  SearchSpots spots({Hide::Deactivate, std::nullopt, true, false, Reveal::Activate});
  EXPECT_TRUE(spots.tap(*r.room, r.spot, r.key));
  EXPECT_TRUE(r.key->activeSelf());
  EXPECT_TRUE(spots.tap(*r.room, r.special, r.key));
  r.seconds(2);
  EXPECT_FALSE(r.spot->activeSelf());
  EXPECT_FALSE(r.special->activeSelf());
}

TEST(SearchSpot, CrackedSpotsTakeTheirPictureAndStay) {
  SpotRoom r(Reveal::Activate);
  // The config holds the sprite by pointer and the checks compare addresses, so it has to outlive
  // the taps.
  Sprite cracked{"PotCrack", "Levels/PotCrack", "", {100, 100}, true, false};
  SearchSpots::Config cfg{Hide::Crack, std::string("Hide"), false, false, Reveal::Activate, &cracked};
  SearchSpots spots(cfg);
  spots.tap(*r.room, r.spot, r.key);
  EXPECT_EQ(r.spot->image()->sprite(), &cracked);
  EXPECT_FALSE(r.spot->button()->enabled());
  r.seconds(2);
  EXPECT_EQ(r.spot->image()->sprite(), &cracked);
  EXPECT_FALSE(r.key->activeSelf());
}

TEST(SearchSpot, ALeftRoomsTimerLeavesItsSpotAlone) {
  SpotRoom r(Reveal::Activate);
  SearchSpots spots({Hide::Deactivate, std::string("Hide"), false, true, Reveal::Activate});
  int backs = 0;
  spots.tap(*r.room, r.spot, r.key, [&] { ++backs; });
  // Destroying the level takes the spot and key with it, so r.spot must not be read from here on;
  // the callback count is the only evidence left to check.
  r.scene.destroy(&r.room->object());
  r.seconds(2);  // must not touch the removed spot
  EXPECT_EQ(backs, 0);
}

}  // namespace
}  // namespace kh
