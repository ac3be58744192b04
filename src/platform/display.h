// The window-side facilities the world asks for between frames: the cursor, sprites made
// ready ahead of a scene or from a picture in memory, and the pixels of the frame just
// drawn. Every backend implements them; the world holds the one it runs in.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/image.h"
#include "platform/render/sprite_use.h"

namespace engine {

class Display {
public:
    virtual ~Display() = default;
    // The pixels of the frame last rendered (RGBA, top row first); nullopt if none can be had.
    virtual std::optional<Image> read_frame() = 0;
    // Asks the next render to keep its pixels for read_frame, so that reading them needs no
    // second drawing of the frame (a screenshot knows a frame ahead that it will want it).
    virtual void keep_next_frame() {}
    // Prepares a scene's sprites ahead of their first use, e.g. during loading.
    virtual void preload_sprites(const std::vector<SpriteUse>& sprites) { (void)sprites; }
    // Makes a picture in memory (a decoded screenshot) drawable under a sprite name;
    // replaces an earlier picture of the same name.
    virtual void set_image_sprite(const std::string& name, const Image& image) = 0;
    virtual void set_cursor_visible(bool visible) = 0;
};

}  // namespace engine
