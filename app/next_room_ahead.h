// Getting the next room's pictures ready while its door stands open, so that leading on
// draws its first frame from the sprite cache. When the room's control that leads on is
// shown, step() reads the next room's template (kept by the content library, so leading on
// does not read it again) and, one picture a call, rasterises what its first frame shows.
//
// Rules for callers: call step() on the main thread when the loop has nothing else to do
// (WindowHooks::whenIdle), and again while it returns true and no input is waiting.
#pragma once
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite_cache.h"
#include "shell/game_host.h"

namespace kh {

class NextRoomAhead {
 public:
  // One piece of work; false when there is nothing (left) to do.
  bool step(GameHost& host, Renderer& renderer);
  // The pictures planned for the next room (for tests): empty until a door stood open.
  const std::vector<SpriteRaster>& planned() const { return planned_; }
  int plannedLevel() const { return level_; }

 private:
  int level_ = 0;    // the room planned for; 0 for none
  float ppu_ = 0;    // and the window's scale it was planned at
  std::vector<SpriteRaster> planned_;
  size_t next_ = 0;  // planned_[next_] is the next to make ready
};

}  // namespace kh
