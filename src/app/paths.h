// Where the game's files are: its content and shipped data (found from the program's own
// location once installed, from the source tree in a build) and the player's data folder.
#pragma once
#include <string>

namespace app {

// NAILSPA_CONTENT if set, else <prefix>/share/nailspa/content beside an installed program,
// else the source tree's content folder.
std::string default_content_dir();
// The game's own shipped data (the privacy policy): <prefix>/share/nailspa once installed,
// else the source tree's data folder.
std::string game_data_dir();
// $XDG_DATA_HOME/tovrin-nail-spa, else ~/.local/share/tovrin-nail-spa.
std::string default_data_dir();
// A file:// address of a file, with everything but plain path characters percent-encoded.
std::string file_address(const std::string& path);

}  // namespace app
