#include "scenes/room/main_grid_item_selection.h"

ENGINE_COMPONENT(MainGridItemSelection)
