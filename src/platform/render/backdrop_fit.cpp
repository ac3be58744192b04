#include "platform/render/backdrop_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/content/assets.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/render/viewport.h"

namespace engine {

ENGINE_TYPE_NAME(BackdropFit)

void BackdropFit::describe(Describe<BackdropFit>&) {}

float BackdropFit::cover_factor(Vec2 size, Vec2 at, Vec2 view_center, Vec2 view_half) {
    if (size.x <= 0 || size.y <= 0) return 1;
    // Half the sprite must reach the view's far edge on each axis, from where it stands.
    const float need_x = std::abs(view_center.x - at.x) + view_half.x;
    const float need_y = std::abs(view_center.y - at.y) + view_half.y;
    return std::max({1.0f, 2 * need_x / size.x, 2 * need_y / size.y});
}

void BackdropFit::start() {
    base_scale_ = game_object().local_scale();
    fit();
}

// Every frame, as the window may change shape (a rotated tablet, a resized window).
void BackdropFit::update() { fit(); }

void BackdropFit::fit() {
    auto* sr = game_object().get_component<SpriteRenderer>();
    if (!sr) return;
    Vec2 size = sr->size;
    if (size.x == 0 && size.y == 0) size = world().assets().sprite_size(sr->sprite.name);
    size = {size.x * std::abs(base_scale_.x), size.y * std::abs(base_scale_.y)};
    const Viewport vp = world().viewport();
    const Vec3 at = game_object().world_position();
    const float k = cover_factor(size, {at.x, at.y}, vp.center, {vp.half_width, vp.half_height});
    const Vec3 want{base_scale_.x * k, base_scale_.y * k, base_scale_.z};
    const Vec3 now = game_object().local_scale();
    if (now.x != want.x || now.y != want.y) game_object().set_local_scale(want);
}

}  // namespace engine
