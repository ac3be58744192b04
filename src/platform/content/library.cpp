#include "platform/content/library.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/library_parts.h"
#include "platform/services/files.h"

namespace engine {

namespace fs = std::filesystem;

bool read_content_file(const std::string& path, std::string& out, std::string* error) {
    auto bytes = read_file(path, ContentLibrary::kMaxFileBytes);
    if (!bytes.ok()) {
        if (error) *error = bytes.error;
        return false;
    }
    out.assign(bytes.value.begin(), bytes.value.end());
    return true;
}

ContentLibrary::ContentLibrary(std::string root)
    : assets_(std::make_unique<Assets>(std::move(root))), templates_(std::make_unique<ParsedTemplates>()) {}
ContentLibrary::~ContentLibrary() = default;
ContentLibrary::ContentLibrary(ContentLibrary&&) noexcept = default;
ContentLibrary& ContentLibrary::operator=(ContentLibrary&&) noexcept = default;

bool ContentLibrary::read_scene(const std::string& name, std::string& text, std::string& label, std::string* error) const {
    if (!Assets::safe_name(name)) {
        if (error) *error = "not a scene name";
        return false;
    }
    label = "scenes/" + name + ".json";
    const fs::path file = fs::path(root()) / label;
    // A link may point within the content folder, never out of it.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        const fs::path target = fs::weakly_canonical(file, ec), inside = fs::weakly_canonical(root(), ec);
        const auto [end, unused] = std::mismatch(inside.begin(), inside.end(), target.begin(), target.end());
        (void)unused;
        if (ec || end != inside.end()) {
            if (error) *error = label + " is a link out of the content folder; refused";
            return false;
        }
    }
    return read_content_file(file.string(), text, error);
}

namespace {
std::vector<std::string> json_names(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") {
            // The name the file has here, not where a link leads.
            auto rel = e.path().lexically_relative(dir).replace_extension("").generic_string();
            out.push_back(rel);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> ContentLibrary::scene_names() const { return json_names(fs::path(root()) / "scenes"); }
std::vector<std::string> ContentLibrary::template_names() const { return json_names(fs::path(root()) / "templates"); }

}  // namespace engine
