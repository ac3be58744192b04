// The desktop saves pictures into the pictures folder instead: there is nothing to download.
#include "app/picture_export.h"

namespace app {

bool download_picture(const std::filesystem::path&, const std::tm&) { return false; }

}  // namespace app
