// The dress-up scene's wardrobe: each dress or necklace cell puts its piece on the girl,
// dress 10 brings its back layer along, and the first choice slides the next button in.
// The back button leads to the main menu.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/components.h"

class DressChangeScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kDressesNext{"DressesNext"};  // the next button, off screen at start
    static constexpr engine::ObjectName kBackSkirt{"Back_Skirt"};    // dress 10's back, behind the girl
    // Where the next button comes to rest, and how it gets there.
    static constexpr float kNextRestX = -3.69f;
    static constexpr float kNextSlideSeconds = 1.0f;
    // The one dress with a back layer.
    static constexpr std::int32_t kDressWithBack = 10;

    // ---- scene references
    engine::Ref<engine::SpriteRenderer> obj;   // the dress on the girl
    engine::Ref<engine::SpriteRenderer> obj1;  // the necklace on the girl
    // ---- art: dress k (from 1) is element k - 1, likewise for the necklaces
    std::vector<engine::Sprite> dressSprites;
    std::vector<engine::Sprite> NecklaceSprites;

    static void describe(engine::Describe<DressChangeScript>& d);

    // Back button: to the main menu.
    void update() override;
    // Dress cells, with their dress number.
    void DressChange(std::int32_t dress);
    // Necklace cells, with their necklace number.
    void NecklaceChange(std::int32_t necklace);

private:
    void slide_next_in();
};
