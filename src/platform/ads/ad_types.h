// Value types shared by the three ad kits and their simulators.
#pragma once
#include <string>

namespace engine::ads {

// An ad request. The game is for young children: it tags every request it builds.
struct AdRequest {
    bool child_directed = false;
};

enum class AdNetwork { AdMob, AudienceNetwork, Zentro };
enum class AdFormat { Banner, Interstitial, RewardedVideo, Video };

// One ad request as a simulated network received it.
struct AdRequestRecord {
    AdNetwork network;
    AdFormat format;
    std::string unit_id;
    bool child_directed;
};

// The window the test ads are drawn into. Sizes of ads are given in points; a point is
// `density` pixels.
struct ScreenMetrics {
    float width_px = 1280;
    float height_px = 720;
    float density = 1;
};

const char* to_string(AdNetwork network);
const char* to_string(AdFormat format);

}  // namespace engine::ads
