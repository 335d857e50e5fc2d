// Solves level 2's picture puzzle in a running game: reads where the tiles lie and returns
// walkthrough lines (real slides of a tile onto the gap) that put them in order. The tiles
// are drawn at random, so a recorded list of moves would solve only one layout.
#pragma once
#include <string>
#include <vector>

#include "shell/game_host.h"

namespace kh::test {

// The names of the live level's tiles in the order of their places, or empty when the
// live level has no tile puzzle.
std::vector<std::string> tileLayout(GameHost& host);

// The tiles to slide onto the gap ("12", the last name), one after another, so that the
// tile at every place i is named i + 1.
std::vector<std::string> tilesToSlide(std::vector<std::string> layout);

// Walkthrough lines that solve the live layout and wait for the door to open; a comment
// line that fails the script when there is no puzzle to solve.
std::string solveTilePuzzle(GameHost& host);

}  // namespace kh::test
