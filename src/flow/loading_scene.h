// The loading screen: every scene change passes through it. It fills its bar over five
// seconds, asks for an interstitial at 80 percent on the way to scenes 1, 3 and 5, and
// then loads the scene that SceneNumber names.
#pragma once
#include "platform/core/component.h"
#include "platform/render/components.h"

class LoadingScene : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // The scene the next loading screen leads to; survives every scene change.
    static inline std::int32_t SceneNumber = 0;

    engine::Ref<engine::UiImage> LoadingBar;
    float LoadingTime = 0;
    bool barFilled = false;
    engine::Ref<engine::UiText> percentageText;
    bool interstitialLoaded = false;

    static void describe(engine::Describe<LoadingScene>& d);

    // Scene names by scene number; an empty result for numbers outside 0..6.
    static const char* scene_for(std::int32_t number);
    // The loading protocol every scene exit uses: write the number, load the loading screen.
    static void go_to(engine::World& world, std::int32_t number);

    void start() override;
    void update() override;

private:
    void goToNextScene();
    int frames_shown_ = 0;  // the next scene's sprites are prepared once this screen shows
};
