// Paints a nail through a grid of small tiles: the grid is built once between two corner
// objects, and every tile that enters this object's trigger volume takes the current paint.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class Mask_Script : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr float kTileStep = 0.2f;  // world units between tile origins
    // A grid beyond this many tiles is refused: corners far apart or so far out that the
    // step no longer changes the coordinate would otherwise never finish.
    static constexpr std::int64_t kMaxTiles = 20000;
    static constexpr const char* kTileTemplate = "msk_1";  // one tile, copied for each

    engine::Ref<engine::GameObject> start_point;  // top-left corner of the paint area
    engine::Ref<engine::GameObject> end_point;    // bottom-right corner
    std::string Tag_String;                       // tag of the tiles this paints
    engine::Ref<engine::GameObject> clone_obj;    // parent of the created tiles
    engine::Ref<engine::GameObject> scrpt_obj;    // carries the Nail_Art_Scene

    static void describe(engine::Describe<Mask_Script>& d);

    void start() override;
    void on_trigger_enter(engine::BoxCollider& other) override;

    // Builds the tile grid: rows from the top corner's y downwards, columns from its x
    // rightwards, kTileStep apart, none on or beyond the far edges.
    void instantiate_fun();
    // Takes up the paint chosen on the scene's Nail_Art_Scene.
    void sprite_pass();
    // Lets the brush reach this nail's tiles again after the paint was fixed (their colliders
    // turned off), for a nail that is decorated a second time.
    void open_tiles();

private:
    engine::Vec3 start_axis{0, 0, 0};
    engine::Vec3 end_axis{0, 0, 0};
    bool ch = false;
    engine::Sprite sp;  // none until a paint is chosen: painted tiles go blank
    std::int32_t count = 0;
    std::optional<std::int32_t> blank_order_;  // sorting order of the tiles as built
    std::vector<engine::Ref<engine::GameObject>> tiles_;  // the tiles this grid built
};
