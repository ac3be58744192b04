// A scene's backdrop that reaches every edge of the window, whatever its shape: with a
// camera that fills the window (Camera::fill_window), the world shows beyond the view
// where the bars were, and the backdrop on this object is scaled up, keeping its
// proportions, just enough to cover it. At the shapes its art was drawn for it keeps the
// scale the content gave it.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class BackdropFit : public Component {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(Describe<BackdropFit>&);
    void start() override;
    void update() override;
    // The factor, at least 1, by which a sprite of `size` (world units) at `at` must grow
    // to cover the view shown around `view_center` with these half extents.
    static float cover_factor(Vec2 size, Vec2 at, Vec2 view_center, Vec2 view_half);

private:
    void fit();
    Vec3 base_scale_{1, 1, 1};
};

}  // namespace engine
