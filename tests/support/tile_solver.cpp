/*
 * Turns the live level's tile order into a walkthrough script that solves it. The puzzle group's
 * children are read as a list of names, the slides are worked out on a copy of that list, and each
 * slide becomes a drag onto the gap.
 */
#include "tests/support/tile_solver.h"

#include <algorithm>

#include "app/field_reader.h"
#include "platform/scene/scene_object.h"
#include "shell/level_manager.h"
#include "shell/ui_manager.h"

namespace kh::test {

std::vector<std::string> tileLayout(GameHost&) {
  UIManager* ui = UIManager::instance();
  auto* host = ui && ui->levelManager ? ui->levelManager->behaviour<LevelManager>() : nullptr;
  SceneObject* level = host ? host->level.get() : nullptr;
  if (!level || level->behaviours().empty()) return {};
  std::vector<SceneObject*> group;
  std::string why;
  // Anything but exactly one non-null object yields an empty layout.
  if (!readObjectField(*level->behaviours().front(), "puzzleGroup", group, why) || group.size() != 1 || !group[0])
    return {};
  std::vector<std::string> names;
  for (auto& tile : group[0]->children()) names.push_back(tile->name());
  return names;
}

// Place i, from 0, is right when it holds name i + 1, so the gap, named by the count, belongs
// last. Tiles swap with the gap from any distance. For 2 1 3, sliding 2, 1, 2 gives 3 1 2, 1 3 2,
// 1 2 3.
std::vector<std::string> tilesToSlide(std::vector<std::string> layout) {
  const size_t n = layout.size();
  const std::string gap = std::to_string(n);
  std::vector<std::string> slides;
  auto slide = [&](size_t place, size_t gapPlace) {
    slides.push_back(layout[place]);
    std::swap(layout[place], layout[gapPlace]);
  };
  for (;;) {
    size_t g = std::find(layout.begin(), layout.end(), gap) - layout.begin();
    if (g == n) return slides;  // no gap: nothing can move
    if (g + 1 < n) {
      // The gap holds someone else's place: bring that tile in.
      size_t owner = std::find(layout.begin(), layout.end(), std::to_string(g + 1)) - layout.begin();
      if (owner == n) return slides;
      slide(owner, g);
      continue;
    }
    // The gap is home: send it to the first tile out of place, or stop when there is none.
    size_t wrong = 0;
    while (wrong < n && layout[wrong] == std::to_string(wrong + 1)) ++wrong;
    if (wrong == n) return slides;
    // Never the gap's own place, which already matches; this opens the next cycle of misplaced
    // tiles.
    slide(wrong, g);
  }
}

std::string solveTilePuzzle(GameHost& host) {
  std::vector<std::string> layout = tileLayout(host);
  if (layout.empty()) return "expect PuzzleGroup exists true  # the live level has no tile puzzle\n";
  const std::string gap = "PuzzleGroup/" + std::to_string(layout.size());
  std::string lines;
  // The gap is addressed by name, so one target serves every drag.
  for (const std::string& tile : tilesToSlide(layout))
    lines += "drag PuzzleGroup/" + tile + " " + gap + " 0.3\nwait 0.3\n";
  lines += "wait 0.6\nexpect PuzzleDone active true\nexpect OpenDoor active true\n";
  return lines;
}

}  // namespace kh::test
