// The asset files under content/: sprites (SVG or PNG, sized at 100 px per world unit),
// sounds (WAV or OGG) and templates, looked up by name ("spa/hand" is sprites/spa/hand.svg).
#pragma once
#include <string>
#include <unordered_map>

#include "platform/core/math.h"

namespace engine {

class Assets {
public:
    explicit Assets(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }

    bool has_sprite(const std::string& name) const;
    // Size in world units; (1, 1) for an unknown sprite.
    Vec2 sprite_size(const std::string& name) const;
    bool has_sound(const std::string& name) const;
    bool has_template(const std::string& name) const;
    std::string template_path(const std::string& name) const;
    // A picture made at run time (a decoded screenshot) drawn under this name.
    void register_image(const std::string& name, int width_px, int height_px) const;

    // Names are relative paths made of letters, digits, '_', '-', ' ', '(', ')' and '/':
    // nothing that could leave the content folder.
    static bool safe_name(const std::string& name);

private:
    struct Entry { bool exists; Vec2 size; };
    const Entry& sprite(const std::string& name) const;
    std::string root_;
    mutable std::unordered_map<std::string, Entry> sprites_;
};

}  // namespace engine
