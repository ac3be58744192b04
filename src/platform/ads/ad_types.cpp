/*
 * Maps ad networks and formats to readable names, returned as string literals that stay valid for
 * the whole run and are not freed by callers.
 */
#include "platform/ads/ad_types.h"

namespace engine::ads {

const char* to_string(AdNetwork network) {
    switch (network) {
        case AdNetwork::AdMob: return "AdMob";
        case AdNetwork::AudienceNetwork: return "Audience Network";
        case AdNetwork::Zentro: return "Zentro";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

const char* to_string(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::RewardedVideo: return "rewarded video";
        case AdFormat::Video: return "video";
    }
    return "?";
}

}  // namespace engine::ads
