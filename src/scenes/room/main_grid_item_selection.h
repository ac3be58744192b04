// The room decoration component. Only the waste bin, which the room items' drag shows and
// hides, is here so far; the scene's fields and operations come with the scene itself.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"

class MainGridItemSelection : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // The waste bin: shown while a room item is held; dropping an item on it removes the item.
    engine::Ref<engine::GameObject> bin;

    static void describe(engine::Describe<MainGridItemSelection>& d);
};
