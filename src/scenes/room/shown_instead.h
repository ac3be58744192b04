// Makes room for an object that appears over others: while its object is shown, the listed
// objects are hidden. The room's bin uses it to take the grids' place in the tray while a
// piece is held, since the grids are interface and would otherwise be drawn over it.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class ShownInstead : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    std::vector<engine::Ref<engine::GameObject>> hidden_meanwhile;

    static void describe(engine::Describe<ShownInstead>& d);

    void on_enable() override { show_others(false); }
    void on_disable() override { show_others(true); }

private:
    void show_others(bool on);
};
