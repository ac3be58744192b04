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
    // false if any error was found; the roots built so far are returned for cleanup.
    bool build_scene(World& world, const std::string& label, const std::string& text,
                     std::vector<GameObject*>& roots, std::vector<ContentError>& errors) const;
    // Builds a template's object tree; null with errors logged if it is missing or broken.
    GameObject* instantiate_template(World& world, const std::string& name) const;
    std::vector<std::string> scene_names() const;
    std::vector<std::string> template_names() const;
    // Sprites a scene file and its templates name (for loading ahead): those its renderers
    // and images show first, in file order, then those it only lists.
    std::vector<SpriteUse> sprites_of_scene(const std::string& name) const;
    // Loads every scene and template into scratch worlds and reports every error,
    // including object names that the scene's components look up and the scene lacks, a
    // missing content or scenes folder, a missing title scene, and scene "files" that are
    // folders or otherwise not files. `required` names the scenes the game loads: each
    // one missing is reported too. Sprite files are checked to be decodable and within
    // the bounds the game rasterises.
    std::vector<ContentError> check_all(const std::vector<std::string>& required = {}) const;

private:
    std::unique_ptr<Assets> assets_;
    // Parsed template files, kept after their first use: scenes include the same templates
    // and paint grids copy one hundreds of times. Filled lazily from the main thread only.
    std::unique_ptr<ParsedTemplates> templates_;
    mutable std::map<std::string, std::vector<SpriteUse>> sprites_by_scene_;  // filled by sprites_of_scene
};

}  // namespace engine
