// The asset files under content/: sprites (SVG or PNG, sized at 100 px per world unit),
// sounds (WAV or OGG) and templates, looked up by name ("spa/hand" is sprites/spa/hand.svg).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"

namespace engine {

class Assets {
public:
    explicit Assets(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }

    // Largest sprite file, and most elements in one SVG, that the game rasterises: a
    // heavier one is refused before any work is done on it. Today's largest sprite is
    // under 100 KB with a few hundred elements.
    static constexpr std::size_t kMaxSpriteBytes = 2u << 20;
    static constexpr std::size_t kMaxSvgElements = 20000;
    // Empty when an SVG's text is within those bounds and has a sized <svg> root, otherwise
    // why not.
    static std::string svg_problem(std::string_view text);

    // True when the sprite's file is there and can be used.
    bool has_sprite(const std::string& name) const;
    // Why a sprite whose file is there cannot be used ("cannot be decoded: ..."), and that
    // file ("sprites/<name>.svg"); both empty when it can be used, or there is no file.
    struct SpriteProblem { std::string file, why; };
    const SpriteProblem& sprite_problem(const std::string& name) const;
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
    struct Entry { bool exists; Vec2 size; SpriteProblem problem; };
    const Entry& sprite(const std::string& name) const;
    std::string root_;
    mutable std::unordered_map<std::string, Entry> sprites_;
};

}  // namespace engine
