// The angle rules of the turning rooms (levels 6, 51 and 75): angles read in whole degrees
// in 0..360 whatever float error a turn or a parent's rotation leaves, quarter turns that
// come round to upright, and the open test of a straight pipe.
#include <gtest/gtest.h>

#include "levels/rotation/turn_angle.h"
#include "platform/scene/scene.h"

namespace kh {
namespace {

TEST(TurnAngle, ReadsDriftAndWholeTurnsAsTheAngleMeant) {
  struct Case {
    float deg;
    int whole;
  } cases[] = {{0, 0},          {360, 0},     {720, 0},      {-90, 270},  {-360, 0},   {359.9999f, 0},
               {0.0001f, 0},    {-0.0001f, 0}, {89.9996f, 90}, {270.4f, 270}, {1, 1},      {30, 30},
               {-30, 330},      {450, 90}};
  for (const Case& c : cases) EXPECT_EQ(turns::wholeDegrees(c.deg), c.whole) << c.deg;
}

TEST(TurnAngle, QuarterTurnsComeRoundToUpright) {
  struct Case {
    float parent;  // rotation of the piece's parent (0: none)
    float start;   // world angle the piece starts at
    int turns;
    int z;
    bool upright;
  } cases[] = {
      {0, 0, 1, 90, false},     {0, 0, 2, 180, false},    {0, 0, 3, 270, false},   {0, 0, 4, 0, true},
      {0, 270, 1, 0, true},     {0, 180, 2, 0, true},     {0, 90, 3, 0, true},     {0, 90, 4, 90, false},
      {0, 359.9999f, 1, 90, false}, {0, 0.0002f, 4, 0, true}, {33.3f, 90, 3, 0, true}, {0.1f, 0, 8, 0, true},
      {0, 360, 0, 0, true},     {0, 0, 4000, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "parent " << c.parent << ", start " << c.start << ", " << c.turns << " turns");
    Scene scene;
    SceneObject& parent = scene.createObject("Puzzle");
    parent.setLocalEulerAngles({0, 0, c.parent});
    SceneObject& piece = scene.createObject("Piece", &parent);
    piece.setEulerAngles({0, 0, c.start});
    for (int i = 0; i < c.turns; ++i) turns::turnBy(piece, 90);
    EXPECT_EQ(turns::zDegrees(piece), c.z);
    EXPECT_EQ(turns::upright(piece), c.upright);
    float reported = piece.eulerAngles().z;
    EXPECT_GE(reported, 0.0f);
    EXPECT_LT(reported, 360.0f);
  }
}

TEST(TurnAngle, BackTurnsOfARingStepDownToUpright) {
  Scene scene;
  SceneObject& ring = scene.createObject("Ring");
  ring.setEulerAngles({0, 0, 60});
  turns::turnBy(ring, -30);
  EXPECT_EQ(turns::zDegrees(ring), 30);
  turns::turnBy(ring, -30);
  EXPECT_EQ(turns::zDegrees(ring), 0);
  EXPECT_FLOAT_EQ(ring.eulerAngles().z, 0.0f);
  turns::turnBy(ring, -30);  // past upright it wraps round, never below 0
  EXPECT_EQ(turns::zDegrees(ring), 330);
}

TEST(TurnAngle, AStraightPipeLiesAlongItsAngleAndHalfATurnOn) {
  struct Case {
    float z;
    int along;
    bool lies;
  } cases[] = {{0, 0, true},    {180, 0, true},         {90, 0, false},         {270, 0, false},
               {90, 90, true},  {270, 90, true},        {0, 90, false},         {180, 90, false},
               {360, 0, true},  {359.9999f, 0, true},   {179.9999f, 0, true},   {270.0001f, 90, true}};
  Scene scene;
  SceneObject& tile = scene.createObject("Tile");
  for (const Case& c : cases) {
    tile.setEulerAngles({0, 0, c.z});
    EXPECT_EQ(turns::lies(tile, c.along), c.lies) << "at " << c.z << " along " << c.along;
  }
}

}  // namespace
}  // namespace kh
