// Saving one of the child's pictures where a parent finds it: a copy in the user's
// pictures folder under a readable, dated name that never replaces a file (on the web, a
// download of that name). The gallery itself stays in the game's data folder.
#pragma once
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The user's pictures folder: XDG_PICTURES_DIR as the desktop's user-dirs.dirs names it
// ($XDG_CONFIG_HOME, else ~/.config; the file xdg-user-dir reads, read here without starting
// a program), else ~/Pictures; empty when there is no home folder.
std::filesystem::path pictures_folder();

// "Tovrin Nail Spa 2027-01-01 10.00.03.png": the time the picture was taken.
std::string exported_picture_name(const std::tm& taken);

struct ExportedPicture {
    std::filesystem::path path;  // the file written; empty on failure
    std::string error;           // why not
};

// Copies the PNG at `source` into `folder` (made if missing) under the name for `taken`,
// adding " (2)", " (3)", ... while a name is taken; a file already there is never touched.
// Anything that is not a PNG, or is larger than a picture can be, is not copied.
ExportedPicture export_picture(const std::filesystem::path& source, const std::filesystem::path& folder, const std::tm& taken);

// The bytes of the PNG at `source`; empty, with `error` saying why, when there is none, it
// is larger than a picture can be or is not a PNG.
std::vector<char> read_picture(const std::filesystem::path& source, std::string& error);

// In a browser: offers the PNG at `source` as a download named for `taken`. Elsewhere
// does nothing and returns false. One file per platform (app/desktop/, app/web/).
bool download_picture(const std::filesystem::path& source, const std::tm& taken);

}  // namespace app
