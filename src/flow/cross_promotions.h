// Cross-promotion panels: a picture of another game, drawn at random when the panel
// opens, with a link to its store page.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/components.h"

// Shows one pick of the pictures; used by both panel components.
struct PromoPanel {
    // Picks a picture, shows it on the panel's image and shows the panel. Returns the pick,
    // or -1 when there is no picture (the panel stays as it is).
    static std::int32_t open(engine::World& world, engine::GameObject* panel, const std::vector<engine::Sprite>& pictures);
    // Opens the address of the pick, then hides the panel and its canvas.
    static void follow(engine::World& world, engine::GameObject* panel, engine::Canvas* canvas,
                       const std::vector<std::string>& links, std::int32_t pick);
    static void hide(engine::GameObject* panel, engine::Canvas* canvas);
};

// Opens its panel when the scene starts; makes sure the scene has an event system.
class CrossPromotions : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    engine::Ref<engine::GameObject> promotionObject;
    std::vector<engine::Sprite> dialogues;
    std::vector<std::string> gameLinks;
    engine::Prefab eventPrefab;
    engine::Ref<engine::Canvas> PromoCanvas;

    static void describe(engine::Describe<CrossPromotions>& d);

    void awake() override;
    void start() override;
    void clickOnLink();
    void CloseAds();
    std::int32_t active_number() const { return activeNumber; }

private:
    std::int32_t activeNumber = 0;
};

// Opens its panel when the scene starts and again on openDialogue.
class GamesLink : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    engine::Ref<engine::GameObject> promotionObject;
    engine::Ref<engine::GameObject> dialogueToOpenafterLickClick;
    std::vector<engine::Sprite> dialogues;
    std::vector<std::string> gameLinks;
    engine::Ref<engine::Canvas> PromoCanvas;

    static void describe(engine::Describe<GamesLink>& d);

    void awake() override;
    void start() override;
    void openDialogue();
    void clickOnLink();
    std::int32_t active_number() const { return activeNumber; }

private:
    std::int32_t activeNumber = 0;
};
