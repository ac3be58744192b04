// The room decoration scene: a main grid of categories opens sub-grids whose cells place
// furniture in the middle of the view or change the wallpaper and the floor; two arrows,
// held down, scroll the view over a room wider than the screen; next leads to the last scene.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/components.h"

class MainGridItemSelection : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kNextButton{"next-button"};
    static constexpr engine::ObjectName kBackWallpaper{"BackWallpaper"};
    static constexpr engine::ObjectName kFloors{"Floors"};
    static constexpr engine::ObjectName kCamera{"Main Camera"};  // the scene camera whose fit is set at start
    // Shown to a child who has not chosen yet: it bounces over the categories and goes at the
    // first choice. The arrows fade while the view stands at their end of the room.
    static constexpr engine::ObjectName kHint{"Hint"};
    static constexpr engine::ObjectName kArrowLeft{"ArrowLeft"}, kArrowRight{"ArrowRight"};
    static constexpr float kHintBounceY = -1.05f, kHintBounceSeconds = 0.5f;
    static constexpr float kArrowAtEndOpacity = 0.35f;
    // The controls keep to the window's sides, however wide it is, so that the middle of the
    // room, where pieces are placed, stays clear: their distance in from the side (world
    // units for the arrows and next, canvas units for the camera and gallery buttons) is
    // what a 4:3 window shows.
    static constexpr engine::ObjectName kCameraButton{"CameraButton"}, kGalleryButton{"GalleryButton"};
    static constexpr float kArrowInset = 0.72f, kNextInset = 0.87f;
    static constexpr float kCameraButtonInset = 90, kGalleryButtonInset = 240;

    // The view moves this far each frame an arrow is held, never further out than the limits.
    static constexpr float kScrollStep = 0.05f;
    static constexpr float kScrollLimit = 4.79f;
    static constexpr float kViewZ = -10;
    static constexpr float kNextButtonY = 1.74f;  // the next button slides up to here
    static constexpr float kBurstZ = -1;          // the choice sparkles draw in front of the room
    // Fit: no stretching; windows from 4:3 to 2.4:1 are filled by showing more of the room
    // at the sides (the backdrop is wide enough for the widest at either scroll limit).
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;
    static constexpr float kWidestAspect = 2.4f;
    static constexpr int kSubGrids = 9;

    // ---- scene references
    engine::Ref<engine::GameObject> main_grid;             // the categories
    engine::Ref<engine::GameObject> SubGrid;               // holds the nine sub-grids
    std::vector<engine::Ref<engine::GameObject>> sub_grids;  // category k opens element k - 1
    engine::Ref<engine::GameObject> main;                  // the view: the camera object at z -10
    engine::Ref<engine::GameObject> main_2;                // new furniture becomes its child
    engine::Ref<engine::GameObject> bin;                   // shown while a room item is held
    // ---- art lists
    std::vector<engine::Sprite> walls;  // wallpaper k is element k - 1
    std::vector<engine::Sprite> floor;  // floor k is element k - 1
    // ---- sounds
    engine::Ref<engine::AudioSource> buttonClickSound;  // every grid choice
    engine::Ref<engine::AudioSource> dragSound;         // while an arrow is held

    static void describe(engine::Describe<MainGridItemSelection>& d);

    void start() override;
    void update() override;

    // The arrows (down and up of a press-and-hold control).
    void left_btn_down();
    void left_btn_up();
    void right_btn_down();
    void right_btn_up();
    // The grids.
    void main_but_function();
    void main_grid_selection(std::int32_t k);
    void bed_inst_function(std::int32_t k);
    void window_inst_function(std::int32_t k);
    void frame_inst_function(std::int32_t k);
    void lamp_inst_function(std::int32_t k);
    void plant_inst_function(std::int32_t k);
    void rug_inst_function(std::int32_t k);
    void shelf_inst_function(std::int32_t k);
    void wall_change_fun(std::int32_t k);
    void floor_change_fun(std::int32_t k);
    // The next button.
    void next_btn_click();

private:
    void fit_camera();
    // The click and the sparkles every choice but going back gives, in the middle of the view.
    void choice_cues();
    void click();
    void place(std::string_view prefix, std::int32_t k);
    void show_sub_grid(std::int32_t k);
    // Shows the named sprite object's renderer with element k - 1 of the list; out of range does nothing.
    void change_surface(engine::GameObject* surface, std::string_view name, const std::vector<engine::Sprite>& list,
                        std::int32_t k);

    bool left_ch = false;   // the left arrow is held
    bool right_ch = false;  // the right arrow is held
    // Fades an arrow whose way is at its end, and brings it back when it has room again.
    void show_arrow_ends();
    void hide_hint();
    void keep_controls_at_sides();

    engine::Ref<engine::GameObject> back_wallpaper_, floors_, burst_, hint_, arrow_left_, arrow_right_;
    engine::Ref<engine::GameObject> next_, camera_button_, gallery_button_;
};
