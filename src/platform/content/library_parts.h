// What the parts of the content library share: reading a content file and the template
// files parsed once. Included only by the library's own .cpp files.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/assets.h"
#include "platform/content/library.h"
#include "platform/core/reflect.h"

namespace engine {

// Reads a content file whole. The size is checked before anything is read or parsed: the
// parsed form of a JSON file takes tens of times its size in memory.
bool read_content_file(const std::string& path, std::string& out, std::string* error = nullptr);

struct ParsedTemplates {
    // The parsed file, or null when there is none or it cannot be read; a discarded value
    // marks a file that is not valid JSON. Entries stay put, so the pointers stay valid.
    const json* get(const Assets& assets, const std::string& name) {
        if (auto it = by_name.find(name); it != by_name.end()) return &it->second;
        std::string text, error;
        if (!assets.has_template(name)) return nullptr;
        if (!read_content_file(assets.template_path(name), text, &error)) {
            unreadable[name] = error;
            return nullptr;
        }
        return &by_name.emplace(name, json::parse(text, nullptr, false, true)).first->second;
    }
    std::unordered_map<std::string, json> by_name;
    std::unordered_map<std::string, std::string> unreadable;  // why a template file could not be read
    std::unordered_map<std::string, std::vector<SpriteUse>> sprites;  // see sprites_of_template
};

}  // namespace engine
