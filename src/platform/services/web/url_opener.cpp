// Opening an address in a page: a new browser tab, no program.
#include <emscripten/em_asm.h>

#include "platform/services/url_opener.h"

namespace engine {

// Browsers open a new tab only from the handler of a press or its release (a pop-up
// blocker stops any other). The game decides in its frame, after the press came in, so
// while a finger or button is still down the address waits and the release's own handler
// opens it; a press already let go (within one frame) opens it at once.
DetachedProcesses::DetachedProcesses() {
    MAIN_THREAD_EM_ASM({
        if (Module.nailspaLinks) return;
        const links = Module.nailspaLinks = {down: new Set(), waiting: null};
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
        for (const type of ['pointerup', 'pointercancel']) window.addEventListener(type, release, true);
    });
}

std::string DetachedProcesses::spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return "nothing to run";
    // A page starts no programs: the browser opens the address in a new tab, cut off from
    // this page. A blocked pop-up gives no window.
    const int opened = MAIN_THREAD_EM_ASM_INT({
        const links = Module.nailspaLinks, url = UTF8ToString($0);
        if (links.down.size) {
            links.waiting = url;
            return 1;
        }
        return links.open(url) ? 1 : 0;
    }, argv.back().c_str());
    return opened ? std::string() : "the browser did not open a new tab (pop-up blocked?)";
}

// A page has no children to wait for.
std::size_t DetachedProcesses::reap() { return running_.size(); }

}  // namespace engine
