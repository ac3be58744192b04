// Holds the object selected on the nail art scene (a sticker, a gem, the palette or the
// empty object "empt") and makes it bigger or smaller in steps of 0.1.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"

class RotationManager : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // The selected object; written by the scene and by the sticker drag.
    engine::Ref<engine::GameObject> object_to_be_rotated;

    static void describe(engine::Describe<RotationManager>& d);

    // Grows x and y by 0.1 while x is below 2; z becomes 1.
    void zoom_in();
    // Shrinks x and y by 0.1 while x is above 0.5; z becomes 1.
    void zoom_out();
};
