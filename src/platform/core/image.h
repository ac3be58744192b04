// An RGBA8 picture in memory, rows top to bottom.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
