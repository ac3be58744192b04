// The calm goodbye screen the day's play time ends on: a sleeping picture that breathes
// slowly and a soft tune in place of the game's music, with no words for the child to read.
// Going on takes the grown-ups' question (the small key in the corner); once it is
// answered the game goes back to the main menu with its own music (or, when the game
// started on this screen, to the title, which brings the music and the rest).
#pragma once
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/object_name.h"

class GoodbyeScreen : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr const char* kSceneName = "GoodbyeScene";
    // The game's own tune, a persistent object from the title on; quiet while this shows.
    static constexpr engine::ObjectName kMusic{"Music"};
    static constexpr float kBreath = 1.04f, kBreathSeconds = 2.2f;  // a sleeper's slow breaths

    engine::Ref<engine::GameObject> sleeper;   // the sleeping picture
    engine::Ref<engine::AudioSource> lullaby;  // the soft tune, looping

    static void describe(engine::Describe<GoodbyeScreen>& d);

    void start() override;
    // The key's press: asks the grown-ups' question, then goes on.
    void AskToGoOn();

private:
    // After the answer: the game's music again, and the menu (or the title).
    static void go_on(engine::World& world);
};
