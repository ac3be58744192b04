// Opening an address in a page: a new browser tab, no program.
#include <emscripten/em_asm.h>

#include "platform/services/url_opener.h"

namespace engine {

std::string DetachedProcesses::spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return "nothing to run";
    // A page starts no programs: the browser opens the address in a new tab, cut off from
    // this page. A blocked pop-up gives no window.
    const int opened = MAIN_THREAD_EM_ASM_INT({
        const w = window.open(UTF8ToString($0), '_blank');
        if (!w) return 0;
        w.opener = null;
        return 1;
    }, argv.back().c_str());
    return opened ? std::string() : "the browser did not open a new tab (pop-up blocked?)";
}

// A page has no children to wait for.
std::size_t DetachedProcesses::reap() { return running_.size(); }

}  // namespace engine
