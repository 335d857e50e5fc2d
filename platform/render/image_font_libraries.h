// SDL2_image and SDL2_ttf, opened at run time on the desktop rather than linked. Linked,
// they and what they pull in (codecs for formats the game never reads, the font shaper
// and its helpers) load before main and join the lookup scope every later library is
// bound through, the display driver's too: together about 10 ms and 2 MiB of a launch.
// Opened here (locally, so their symbols stay out of that scope), they load on the
// start-up worker while the main thread starts SDL. Code calls the libraries' own
// functions as usual: this build defines them and passes each call on.
//
// Rules for callers:
// - Any first call loads the libraries, from any thread; loading twice waits for the first.
// - When a library is missing, its functions fail as they do on an error (null, -1, or
//   nothing), with SDL's error saying which library could not be loaded.
// - Builds that link the libraries (the browser's) have nothing to load.
#pragma once

namespace kh {

// Loads both libraries now; true when both are there.
bool loadImageAndFontLibraries();

}  // namespace kh
