// The nail art scene's component. Only the paint data that the mask painting reads is here
// so far; the scene's fields and operations come with the scene itself.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

class Nail_Art_Scene : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // Paint sprites, indexed by sel_nail_paint.
    std::vector<engine::Sprite> nail_paint_sprites;
    // The chosen paint, a 0-based index into nail_paint_sprites.
    std::int32_t sel_nail_paint = 0;

    static void describe(engine::Describe<Nail_Art_Scene>& d);
};
