#include "support/play_dressup.h"

namespace testing_support {

void play_dress_up(TestGame& g) {
    g.seconds(0.5);
    tap_on(g, "DressesButton");
    g.seconds(0.5);
    tap_on(g, "DressCell_10");
    g.seconds(0.6);
    tap_on(g, "DressCell_3");
    g.seconds(0.4);
    tap_on(g, "NecklacesButton");
    g.seconds(0.5);
    tap_on(g, "NecklaceCell_2");
    g.seconds(1.2);  // the next button slides in
    tap_on(g, "DressesNext");
}

}  // namespace testing_support
