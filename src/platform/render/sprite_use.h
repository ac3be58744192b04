// A sprite a scene uses, as its content file tells before the scene is built: whether the
// scene draws it as it stands (a renderer's or image's sprite) or only offers it (on a
// hidden panel, or a background or glove in a list to choose from), and how large it is
// drawn against its own size, the largest of its uses. Textures for a sprite drawn small are
// made small.
#pragma once
#include <string>

namespace engine {

struct SpriteUse {
    std::string name;
    float scale = 1;
    bool shown = true;
    bool operator==(const SpriteUse&) const = default;
};

}  // namespace engine
