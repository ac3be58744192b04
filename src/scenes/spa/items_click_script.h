// The hand spa's sequencer: six tool buttons open the six stages one at a time. At the start
// the banner goes and the first arrow bounces; a press on the due button brings its tool in.
// A tool can be picked up only from its stage on. The back button leads to the main menu
// through the loading screen from any stage.
#pragma once
#include <array>
#include <cstdint>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class ItemsClickScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // ---- the scene objects the stages use, found by name when a stage needs them
    static constexpr std::array<engine::ObjectName, 6> kButtons{
        engine::ObjectName{"button1"}, engine::ObjectName{"button2"}, engine::ObjectName{"button3"},
        engine::ObjectName{"button4"}, engine::ObjectName{"button5"}, engine::ObjectName{"button6"}};
    // The burst each button plays when it opens its stage.
    static constexpr std::array<engine::ObjectName, 6> kBursts{
        engine::ObjectName{"Button_1_Part"}, engine::ObjectName{"Button_1_Part (1)"},
        engine::ObjectName{"Button_1_Part (2)"}, engine::ObjectName{"Button_1_Part (3)"},
        engine::ObjectName{"Button_1_Part (4)"}, engine::ObjectName{"Button_1_Part (5)"}};
    // The arrow pointing at each button; the seventh points at the hand.
    static constexpr std::array<engine::ObjectName, 7> kArrows{
        engine::ObjectName{"indicator"},     engine::ObjectName{"indicator (1)"}, engine::ObjectName{"indicator (2)"},
        engine::ObjectName{"indicator (3)"}, engine::ObjectName{"indicator (4)"}, engine::ObjectName{"indicator (5)"},
        engine::ObjectName{"indicator (6)"}};
    // The tool each stage slides in, in stage order. In stage 4 the remover bottle pours onto
    // the cotton, and then its holder carries it away.
    static constexpr std::array<engine::ObjectName, 6> kTools{
        engine::ObjectName{"soap-copy"},         engine::ObjectName{"shower-copy"},
        engine::ObjectName{"towel"},             engine::ObjectName{"NailPolishRemover"},
        engine::ObjectName{"NailCutterObject"}, engine::ObjectName{"nail-filer"}};
    static constexpr engine::ObjectName kRemoverHolder{"nail-remover"}, kCotton{"cotton"};

    // ---- scene content
    // Set in the scene; nothing reads them.
    engine::Ref<engine::GameObject> item1, item2, item3, item4, item5, item6;
    engine::Ref<engine::AudioSource> ButtonsSound;  // played as each stage opens

    static void describe(engine::Describe<ItemsClickScript>& d);

    void start() override;
    // The back button: the main menu through the loading screen.
    void update() override;
    // The up action of the tool button with item number n (1 to 6): the routine that opens
    // stage n. Other numbers do nothing.
    engine::Routine ItemClick(std::int32_t n);

private:
    engine::Routine scene_start();
    engine::Routine open_remover_stage();
    // The five acts every stage opens with; their order differs per stage, so each is a step.
    bool play_buttons_sound();
    bool button_off(int stage);
    bool play_burst(int stage);
    bool hide_arrow(int arrow);
    bool slide_tool(int stage, float x, float y);
    void colliders_on(std::string_view tag);
    static void set_drag(engine::GameObject& tool, bool on);
};
