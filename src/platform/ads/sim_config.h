// How the simulated ad networks behave: fill, delay, failures, reachability. Shared by the
// three simulators; each keeps its own copy, its own random stream and its own place in
// the scripted outcomes.
#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

enum class SimOutcome { Fill, NoFill };

struct SimAdConfig {
    double fill_rate = 1.0;            // chance that a load fills, 0..1
    std::vector<SimOutcome> script;    // outcomes of the first loads, in order; then fill_rate
    double load_delay = 0.5;           // seconds from a load to its result
    std::string failure_message = "No fill";
    bool reachable = true;             // false: every load fails with kNoNetworkMessage
    std::uint64_t seed = 1;
    double close_delay = 2.0;          // seconds before an interstitial can be closed
    double video_seconds = 5.0;        // length of a video ad

    // "fill", "nofill", "flaky", "offline"; nothing for any other name.
    static std::optional<SimAdConfig> preset(std::string_view name);
};

inline constexpr std::string_view kNoNetworkMessage = "No network connection";
inline constexpr std::string_view kNotInitializedMessage = "Not initialised";

struct LoadOutcome {
    bool filled = false;
    std::string error;  // empty when filled
};

// Decides each load in request order, so a run with the same seed and the same requests
// always gets the same outcomes.
class LoadDecider {
public:
    LoadDecider(std::uint64_t seed, std::uint64_t stream) : rng_(seed * 0x9E3779B97F4A7C15ull + stream) {}
    LoadOutcome next(const SimAdConfig& config);

private:
    std::mt19937_64 rng_;
    std::size_t script_pos_ = 0;
};

}  // namespace engine::ads
