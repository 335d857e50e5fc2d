// Level 66, the observatory: the star chart under the telescope opens as a close-up; tilting
// the phone steers the little planet (named "Board", the name the wormhole's zone waits for)
// through the asteroid field into the wormhole and the door opens. Every opening starts the
// planet again from the middle of the chart. Once solved, the chart in the room shows the
// planet in the wormhole.
#include "levels/tilt_ball/tilt_ball.h"
#include "levels/zones/l66_intersect.h"
#include "platform/content/behaviour_registry.h"
#include "platform/scene/widgets.h"

class Level66 : public tilt_ball::CloseUpRoom<Level66, L66_Intersect> {
 public:
  kh::ImageRef starChart;
  kh::SpriteRef solvedChart = nullptr;

  void LevelComplete() {
    if (kh::Image* chart = starChart.get()) chart->setSprite(solvedChart);
    CloseUpRoom::LevelComplete();
  }

  void OpenZoomScreen() {
    tilt_ball::toOrigin(movementball);
    CloseUpRoom::OpenZoomScreen();
  }
};

KH_REGISTER_BEHAVIOUR(Level66) {
  Level66::registerBase(c);
  c.field("starChart", &Level66::starChart);
  c.field("solvedChart", &Level66::solvedChart);
}
