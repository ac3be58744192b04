// libFuzzer target: arbitrary bytes as the settings file. Loading must never crash, never
// lose the file (it stays in place or is kept aside byte for byte), and whatever the store
// then saves must read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/services/settings_store.h"

namespace fs = std::filesystem;

namespace {
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        std::string name = (fs::temp_directory_path() / "fuzz_settings.XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        return fs::path(name);
    }();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    const fs::path file = dir / "settings.json";
    const std::string original(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << original;

    engine::SettingsStore store(file);
    if (store.kept_aside().empty()) {
        if (slurp(file) != original) std::abort();  // read cleanly: left as it was
    } else if (slurp(store.kept_aside()) != original) {
        std::abort();  // kept aside: byte for byte
    }
    if (!store.set("Unlock_Button_1", 1)) std::abort();
    engine::SettingsStore again(file);
    if (!again.kept_aside().empty() || again.get("Unlock_Button_1") != 1) std::abort();
    if (again.size() != store.size()) std::abort();  // nothing read was dropped on the way
    return 0;
}
