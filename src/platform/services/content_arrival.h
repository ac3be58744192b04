// Whether all of the game's content files are on hand yet. A page starts with the files of
// its first screens and fetches the rest behind them; the loading screen waits for them
// before it prepares or shows the next scene. Everywhere else they are all there from the
// start.
#pragma once

namespace engine {

bool all_content_arrived();

}  // namespace engine
