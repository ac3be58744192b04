// The ad networks' kits the game talks to (simulated on desktop); any may be missing. The
// world carries a pointer to them without knowing what they are.
#pragma once

namespace engine::ads {

class AdMobKit;
class AudienceNetworkKit;
class ZentroKit;

struct AdKits {
    AdMobKit* admob = nullptr;
    AudienceNetworkKit* audience_network = nullptr;
    ZentroKit* zentro = nullptr;
};

}  // namespace engine::ads
