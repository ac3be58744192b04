// A page cannot write into the user's folders: the picture is offered as a download.
#include <emscripten.h>

#include "app/picture_export.h"

namespace app {

bool download_picture(const std::filesystem::path& source, const std::tm& taken) {
    std::string error;
    const std::vector<char> bytes = read_picture(source, error);
    if (bytes.empty()) return false;
    const std::string name = exported_picture_name(taken) + ".png";
    // The bytes are copied out of the game's memory before the page keeps them.
    MAIN_THREAD_EM_ASM({
        const data = HEAPU8.slice($1, $1 + $2);
        const url = URL.createObjectURL(new Blob([data], {type: 'image/png'}));
        const a = document.createElement('a');
        a.href = url;
        a.download = UTF8ToString($0);
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
    }, name.c_str(), bytes.data(), bytes.size());
    return true;
}

}  // namespace app
