#include "scenes/room/main_grid_item_selection.h"

ENGINE_COMPONENT(MainGridItemSelection)

void MainGridItemSelection::describe(engine::Describe<MainGridItemSelection>& d) {
    d.ENGINE_FIELD(bin);
}
