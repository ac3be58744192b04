// libFuzzer target: arbitrary bytes as a scene file. Loading must report errors, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/content/library.h"
#include "platform/core/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::ContentLibrary content(NAILSPA_CONTENT_DIR);
    engine::World world(content);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (world.load_scene_json("Fuzz", "fuzz", text)) {
        // A scene that loads must also run a few frames.
        for (int i = 0; i < 3; ++i) {
            world.begin_frame(1.0f / 60, 1.0f / 60);
            world.step_physics();
            world.step_pointer();
            world.step_update();
            world.step_routines();
            world.step_tweens();
            (void)world.build_draw_list();
            world.step_end_of_frame();
            world.step_cleanup();
        }
    }
    return 0;
}
