// Engine components that show things: sprites, masks, the camera and the user interface.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/render/draw_list.h"

namespace engine {

template <>
struct EnumNames<MaskMode> {
    static constexpr std::pair<MaskMode, const char*> names[] = {{MaskMode::None, "None"},
                                                                  {MaskMode::InsideMask, "VisibleInsideMask"}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> names[] = {{FillMethod::None, "None"},
                                                                    {FillMethod::Horizontal, "Horizontal"},
                                                                    {FillMethod::Vertical, "Vertical"},
                                                                    {FillMethod::Radial360, "Radial360"}};
};
template <>
struct EnumNames<TextAlign> {
    static constexpr std::pair<TextAlign, const char*> names[] = {
        {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};
};

// Draws a sprite at its object, sized by the sprite's own size times the object's scale.
class SpriteRenderer : public Component {
    ENGINE_COMPONENT_BODY()
public:
    Sprite sprite;
    Color color;
    std::int32_t sorting_order = 0;
    MaskMode mask_interaction = MaskMode::None;
    Vec2 size;  // world units; zero takes the sprite's own size
    static void describe(Describe<SpriteRenderer>& d);
};

// Sprites with mask_interaction VisibleInsideMask show only inside the mask on the nearest
// object of their own parent chain (their own object included) that has one; a masked
// sprite with no mask above it shows inside any active mask.
class SpriteMask : public Component {
    ENGINE_COMPONENT_BODY()
public:
    Sprite sprite;
    Vec2 size;
    static void describe(Describe<SpriteMask>& d);
};

// Orthographic camera looking along +z. The scene's main camera is the one tagged
// "MainCamera" (or the first camera).
class Camera : public Component {
    ENGINE_COMPONENT_BODY()
public:
    float orthographic_size = 3.2f;  // half the visible height
    float aspect = 1.5f;             // design width / height, letterboxed
    float max_aspect = 0;            // if above `aspect`, wider screens see more at the sides, up to this
    bool stretch_to_fit = false;     // fill the screen whatever its shape
    // Keep the letterboxed view's scale, centre and canvas, but draw the world edge to edge:
    // where the bars were, the child sees more of the scene's backdrop (see BackdropFit).
    bool fill_window = false;
    Color background{0, 0, 0, 1};
    static void describe(Describe<Camera>& d);
    // What this camera sees, from its object's position and roll (no shake).
    CameraView view() const {
        CameraView v;
        const Vec3 p = game_object().world_position();
        v.center = {p.x, p.y};
        v.rotation_deg = game_object().world_euler().z;
        v.ortho_size = orthographic_size;
        v.aspect = aspect;
        v.max_aspect = max_aspect;
        v.stretch = stretch_to_fit;
        v.fill_window = fill_window;
        v.background = background;
        return v;
    }
};

// Root of a user interface: children are laid out in canvas units (960 x 640, centred, y up).
class Canvas : public Component {
    ENGINE_COMPONENT_BODY()
public:
    std::int32_t sort_order = 0;
    static void describe(Describe<Canvas>& d);
};

// Receives user-interface input; without one in the scene, interface buttons do not react.
class EventSystem : public Component {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(Describe<EventSystem>&);
};

class UiElement : public Component {
public:
    Vec2 size;  // canvas units; zero takes the sprite's own size
    Canvas* canvas() const { return game_object().get_component_in_parent<Canvas>(); }
};

class UiImage : public UiElement {
    ENGINE_COMPONENT_BODY()
public:
    Sprite sprite;
    Color color;
    FillMethod fill_method = FillMethod::None;
    bool raycast_target = true;  // blocks presses from reaching the objects behind it
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float f) { fill_amount_ = std::clamp(f, 0.0f, 1.0f); }
    static void describe(Describe<UiImage>& d);
    float fill_amount_ = 1;
};

class UiText : public UiElement {
    ENGINE_COMPONENT_BODY()
public:
    std::string text;
    float font_size = 32;
    Color color;
    TextAlign align = TextAlign::Center;
    static void describe(Describe<UiText>& d);
};

// A control bound to an operation by name, with an optional choice number.
struct Binding {
    Ref<GameObject> target;
    OpName op;
    std::int32_t arg = 0;
    bool has_arg = false;
    void run() const;
};

template <>
struct FieldCodec<Binding> {
    static void read(const json& j, Binding& b, LoadContext& ctx);
    static json write(const Binding& b);
};

// An interface button: a press released over it runs its bindings. A button that is not
// interactable is drawn dimmed and ignores presses.
class UiButton : public Component {
    ENGINE_COMPONENT_BODY()
public:
    bool interactable = true;
    std::vector<Binding> on_click;
    static void describe(Describe<UiButton>& d);
    void click() const;
};

void register_render_components();

}  // namespace engine
