/*
 * Turns preset names into simulator settings and decides, one load at a time, whether a simulated
 * ad fills and with which error it fails otherwise.
 */
#include "platform/ads/sim_config.h"

#include <algorithm>

namespace engine::ads {

std::optional<SimAdConfig> SimAdConfig::preset(std::string_view name) {
    SimAdConfig c;
    if (name == "fill") return c;
    if (name == "nofill") {
        c.fill_rate = 0;
        return c;
    }
    if (name == "flaky") {
        c.fill_rate = 0.5;
        return c;
    }
    if (name == "offline") {
        c.reachable = false;
        return c;
    }
    return std::nullopt;
}

// Reachability comes first, so an offline load uses up neither a script entry nor a random draw.
// Scripted loads leave the random stream untouched.
LoadOutcome LoadDecider::next(const SimAdConfig& config) {
    if (!config.reachable) return {false, std::string(kNoNetworkMessage)};
    bool fill;
    if (script_pos_ < config.script.size()) {
        fill = config.script[script_pos_++] == SimOutcome::Fill;
    } else {
        fill = std::bernoulli_distribution(std::clamp(config.fill_rate, 0.0, 1.0))(rng_);
    }
    if (fill) return {true, {}};
    return {false, config.failure_message};
}

}  // namespace engine::ads
