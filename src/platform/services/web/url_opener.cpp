// Opening an address in a page: a new browser tab, no program.
#include <emscripten.h>

#include "platform/services/url_opener.h"

// Browsers open a new tab only from the handler of a press or its release (a pop-up
// blocker stops any other). The game decides in its frame, after the press came in, so
// while a finger or button is still down the address waits and the release's own handler
// opens it; a press already let go (within one frame) opens it at once.
EM_JS(void, nailspa_watch_presses, (), {
    if (Module.nailspaLinks) return;
    const links = {down: new Set(), waiting: null};
    Module.nailspaLinks = links;
    links.open = (url) => {
        const w = window.open(url, '_blank');
        if (w) w.opener = null;
        return !!w;
    };
    window.addEventListener('pointerdown', (e) => links.down.add(e.pointerId), true);
    const release = (e) => {
        links.down.delete(e.pointerId);
        if (links.down.size || links.waiting === null) return;
        const url = links.waiting;
        links.waiting = null;
        links.open(url);
    };
    window.addEventListener('pointerup', release, true);
    window.addEventListener('pointercancel', release, true);
});

// 1 when the tab opened or will open at the release, 0 when the browser refused it.
EM_JS(int, nailspa_open_address, (const char* address), {
    const links = Module.nailspaLinks, url = UTF8ToString(address);
    if (links.down.size) {
        links.waiting = url;
        return 1;
    }
    return links.open(url) ? 1 : 0;
});

namespace engine {

DetachedProcesses::DetachedProcesses() { nailspa_watch_presses(); }

std::string DetachedProcesses::spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return "nothing to run";
    // A page starts no programs: the browser opens the address in a new tab, cut off from
    // this page. A blocked pop-up gives no window.
    // A file of the game's data (already checked to lie inside it) is only in the page's own
    // memory, where a tab cannot reach it; the site serves the shipped pages beside the game,
    // so the tab opens the page of that name there.
    std::string address = argv.back();
    if (address.starts_with("file://")) address = address.substr(address.rfind('/') + 1);
    return nailspa_open_address(address.c_str()) ? std::string()
                                                 : "the browser did not open a new tab (pop-up blocked?)";
}

// A page has no children to wait for.
std::size_t DetachedProcesses::reap() { return running_.size(); }

}  // namespace engine
