// The nail art scene: the child picks a nail shape for the whole hand, then one finger at a
// time swings into close-up and is decorated step by step (brushed paint, animal texture,
// edge pattern, white texture with a colour, stickers and gems); background, glove and ring
// change at any time, and the gallery shows saved screenshots. One component holds every
// reference and every piece of state of the scene; its controls call the operations below.
//
// Fingers are 1 to 5 in operation arguments and 0 to 4 in sel_finger; every per-finger list
// is indexed by sel_finger. Grid cells pass a choice number k from 1, which picks element
// k - 1. Anything missing from the scene (an object, a list element, a template) makes only
// the step that needs it do nothing.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/object_name.h"
#include "platform/render/components.h"

class RotationManager;
class ScreenshotPreview;

class Nail_Art_Scene : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    using Obj = engine::Ref<engine::GameObject>;
    using Objs = std::vector<Obj>;
    using Sprites = std::vector<engine::Sprite>;

    // ---- named scene content
    static constexpr engine::ObjectName kRotationManager{"RotationManager"};  // zoom target holder
    static constexpr engine::ObjectName kEmpt{"empt"};  // a zoom target that changes nothing visible
    static constexpr engine::ObjectName kNailPaintNext{"Nail_Paint_Next"}, kAnimalNext{"Animal_Next"},
        kPatternNext{"Pattern_Next"}, kWhiteTextureNext{"White_Texture_Next"}, kStickersNext{"Stickers_Next"},
        kGemsNext{"Gems_Next"};
    static constexpr engine::ObjectName kScreenShotObj{"Screen_Shot_OBJ"};  // the gallery viewer
    static constexpr const char* kTileTag = "msk_1";  // tag of the paint tiles

    // ---- tuning
    static constexpr float kStepIn = 3.98f;   // x of an offered step button
    static constexpr float kStepAway = 9.0f;  // x of a step button beyond the widest window
    static constexpr int kShapes = 5;
    static constexpr int kBackgrounds = 9;
    static constexpr int kGloves = 10, kRings = 10;
    static constexpr int kWhiteCells = 40;
    static constexpr int kPaintsPerBrush = 4;

    // One hand pose: position, rotation about z, uniform scale.
    struct Pose {
        float x, y, rot, scale;
    };
    static constexpr Pose kOverview{1.025964f, -1.5561f, 0, 0.2f};
    static constexpr std::array<Pose, 5> kFingerPose{{
        {6.1f, -16.87f, -3, 1},
        {1.42f, -17.84f, 0, 1},
        {-1.95f, -15.53f, 6, 1},
        {-6.44f, -11.0f, 16.51f, 1},
        {12.54f, -7.2f, -30.52f, 1},
    }};

    // ---- the hand and its nails
    Obj Hand;                // posed for the overview or one finger; placed items become its children
    Objs nails;              // per finger: the nail's base sprite, in the current shape
    Objs nails_shades_lst;   // per finger: the shade overlay
    Objs nails_w_shades_lst; // per finger: the white highlight overlay
    Objs appearent_nails;    // per finger: the sprite mask that clips paint, texture and edge
    Sprites nail_shape;      // per shape: the nail sprite, also the mask sprite
    Sprites nail_shades_sp;  // per shape: the shade sprite
    Sprites nail_w_shades_sp;// per shape: the white highlight sprite
    Objs nail_textures;      // per finger: the texture layer (animal or white texture, tinted, zoomed)
    Sprites patterns;        // the animal textures on offer
    Sprites white_textures;  // the white textures on offer
    Sprites bgs;             // the backgrounds, 1 to 9
    Obj inner_bg;
    Obj outer_bg;
    // The focus rings, outer and inner for each finger; they spin for the whole scene.
    Obj focus_1_outer, focus_1_inner, focus_2_outer, focus_2_inner, focus_3_outer, focus_3_inner,
        focus_4_outer, focus_4_inner, focus_5_outer, focus_5_inner;
    Objs outer_focuses;      // per finger
    Objs inner_focuses;      // per finger
    Objs del_focuses;        // rings of fingers already chosen: kept hidden in the overview
    // Per finger: the still "done" ring shown instead of the spinning ones once the finger has
    // been chosen, so that a chosen or finished finger can be tapped again in the overview.
    Objs done_focuses;
    Sprites nail_paint_sprites;  // indexed by sel_nail_paint; read by the mask painting
    Obj Brush;               // shown in the paint step
    Objs brush_col;          // per finger: the brush collider carrying that nail's Mask_Script

    // ---- grids and controls
    Obj main_buttons;        // the main controls, hidden while a finger is decorated
    Obj matte_grid;
    Obj glitter_grid;
    Obj animal_texture_grid;
    Obj pattern_grid;
    Obj white_texture_grid;
    Obj stickers_grid;
    Obj gems_grid;
    Obj glove;               // the glove overlay
    Obj ring;                // the ring overlay
    Sprites gloves;          // 10
    Sprites rings;           // 10
    engine::Ref<engine::UiButton> matte_btn;    // open once a finger is chosen, locked when it is finished
    engine::Ref<engine::UiButton> glitter_btn;  // never changed here
    Obj Gallery_Canvas;
    Objs UI_Elements;        // hidden while the gallery shows
    Obj Next_button;         // leaves the scene
    Objs grid_w_textures;    // the 40 cells of the white-texture grid, tinted by the colour choice
    Obj color_pallet;        // the zoom target while white textures are chosen
    std::vector<engine::Color> clrs;  // the palette's colours
    Sprites brush_sprites;   // one brush look per four paints
    Objs Nail_Edges;         // per finger: the edge decoration
    Sprites edges_sprites;   // the edges on offer
    Obj zoom_ins;            // controls of the sticker step
    Obj zoom_tex;            // controls of the animal- and white-texture steps

    std::int32_t sel_nail_paint = 0;  // the chosen paint, 0-based

    static void describe(engine::Describe<Nail_Art_Scene>& d);

    void start() override;
    void update() override;

    // ---- the flow
    // The routines belong to this component: leaving the scene (the next button or back)
    // destroys it, and none of its waiting routines resumes in the next scene.
    void nail_shape_button_fun();
    engine::Routine hand_button_fun();
    engine::Routine Nail_Selection_Fun(std::int32_t finger);
    void matte_grid_active_fun();
    void glitter_grid_active_fun();
    engine::Routine Nail_Paint_Next();
    engine::Routine Animal_Next();
    engine::Routine pattern_Next();
    engine::Routine White_Texture_Next();
    engine::Routine Stickers_Next();
    engine::Routine Gems_Next();
    void appear_neaxt_level();
    engine::Routine Next_level();

    // ---- decoration tools
    // Also puts away the other fingers' brush colliders (once a finger is chosen): one still
    // out from a finger chosen earlier would go on painting with that finger's paint.
    void matte_nail_paint_sel_but(std::int32_t k);
    void texture_change_fun(std::int32_t k);
    void white_texture_change_fun(std::int32_t k);
    void Edge_Change_Fun(std::int32_t k);
    void color_function(std::int32_t k);
    void stickers_but_fun(std::int32_t k);
    void gems_but_fun(std::int32_t k);
    void bgs_Function();
    void glove_but_fun();
    void ring_but_fun();

    // ---- close-up and gallery
    void zoom_in();
    void zoom_out();
    void Galley_View();
    void Galley_OFF();

    // Read-only views of the run-time state, for the scene's helpers and for tests.
    std::int32_t selected_finger() const { return sel_finger; }
    std::int32_t shape() const { return n; }
    std::int32_t background() const { return bg_n; }
    std::int32_t glove_number() const { return glove_n; }
    std::int32_t ring_number() const { return ring_n; }
    const Objs& placed_items() const { return stickers_lst; }
    // How many times a finger's decoration has ended (the main controls came back).
    std::int32_t fingers_finished() const { return finished_; }

private:
    Objs stickers_lst;        // stickers and gems placed so far, in order
    std::int32_t n = 0;       // the current shape, 0 to 4
    std::int32_t bg_n = 1;    // the current background, 1 to 9
    std::int32_t sel_finger = -1;  // the selected finger, or -1 before the first choice
    std::int32_t glove_n = 0; // 0 before the first glove, then 1 to 10
    std::int32_t ring_n = 0;  // 0 before the first ring, then 1 to 10
    std::int32_t finished_ = 0;

    // The named scene content above, found once in start(); a missing one is logged there
    // and the steps that need it do nothing.
    engine::Ref<RotationManager> rotation_manager_;
    Obj empt_;
    Obj nail_paint_next_, animal_next_, pattern_next_, white_texture_next_, stickers_next_, gems_next_;
    engine::Ref<ScreenshotPreview> viewer_;

    engine::Routine matte_grid_active();
    engine::Routine glitter_grid_active();
    void pose_hand(const Pose& p);
    void slide(const Obj& step_button, float x);
    void set_zoom_target(engine::GameObject* target);
    void place_item(const std::string& template_name);
    void zoom_texture(float step);
    // The selected finger's element of a per-finger list, or null with none selected.
    engine::GameObject* selected(const Objs& list) const;
};
