// Scenes and templates as data files (see content/README.md for the format), loaded and
// validated: every error names the file, the object path and the field.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/render/sprite_use.h"

namespace engine {

class World;
class GameObject;
class Component;
struct ParsedTemplates;  // template files parsed once, kept by the library (library.cpp)

struct ContentError {
    std::string file, object, field, message;
    std::string text() const {
        std::string s = file;
        if (!object.empty()) s += ": object \"" + object + "\"";
        if (!field.empty()) s += ", field \"" + field + "\"";
        return s + ": " + message;
    }
};

class ContentLibrary {
public:
    // The scene the game opens first.
    static constexpr const char* kTitleScene = "TitleScene";
    // Largest scene or template file read; a larger one is refused before it is parsed.
    // Today's largest scene is under 8 KB.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    explicit ContentLibrary(std::string root);
    ~ContentLibrary();
    ContentLibrary(ContentLibrary&&) noexcept;
    ContentLibrary& operator=(ContentLibrary&&) noexcept;
    const std::string& root() const { return assets_->root(); }
    const Assets& assets() const { return *assets_; }

    // The text of content/scenes/<name>.json and its label for messages; false (with the
    // reason in `error` if given) when it cannot be read or is larger than kMaxFileBytes.
    bool read_scene(const std::string& name, std::string& text, std::string& label, std::string* error = nullptr) const;
    // Builds the objects of a scene file into the world (no lifecycle calls yet). Returns
    // false if any error was found; the roots built so far are returned for cleanup. With
    // `sprites`, also gives the sprites the built objects name, as sprites_of_scene does.
    bool build_scene(World& world, const std::string& label, const std::string& text,
                     std::vector<GameObject*>& roots, std::vector<ContentError>& errors,
                     std::vector<SpriteUse>* sprites = nullptr) const;
    // Builds a template's object tree; null with errors logged if it is missing or broken.
    GameObject* instantiate_template(World& world, const std::string& name) const;
    std::vector<std::string> scene_names() const;
    std::vector<std::string> template_names() const;
    // Sprites a scene names, for loading ahead: what the fields of its components hold, the
    // file built as it will be when loaded (into a scratch world, once; the list is kept).
    // Those its renderers and images draw come first, in build order, then those on hidden
    // objects or switched off, then those only offered (see sprite_list.cpp).
    std::vector<SpriteUse> sprites_of_scene(const std::string& name) const;
    // Loads every scene and template into scratch worlds and reports every error,
    // including object names that the scene's components look up and the scene lacks, a
    // missing content or scenes folder, a missing title scene, and scene "files" that are
    // folders or otherwise not files. `required` names the scenes the game loads: each
    // one missing is reported too. Sprite files are checked to be decodable and within
    // the bounds the game rasterises.
    std::vector<ContentError> check_all(const std::vector<std::string>& required = {}) const;

private:
    // Loads one template into a scratch world for check_all (scene_builder.cpp).
    void check_template(const std::string& name, std::vector<ContentError>& errors) const;
    // The sprites that components built from one file name (sprite_list.cpp).
    std::vector<SpriteUse> sprites_of(const std::vector<const Component*>& built) const;
    // Those of a template that a component copies while it runs, every one offered; worked
    // out once per template (scene_builder.cpp).
    const std::vector<SpriteUse>& sprites_of_template(const std::string& name) const;
    std::unique_ptr<Assets> assets_;
    // Parsed template files, kept after their first use: scenes include the same templates
    // and paint grids copy one hundreds of times. Filled lazily from the main thread only.
    std::unique_ptr<ParsedTemplates> templates_;
    mutable std::map<std::string, std::vector<SpriteUse>> sprites_by_scene_;  // filled by sprites_of_scene
};

}  // namespace engine
