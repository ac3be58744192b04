// Named ease curves for tweens. Each maps normalised time 0..1 to progress, with
// f(0) = 0 and f(1) = 1; some overshoot in between (back, elastic, spring).
#pragma once
#include <span>
#include <string_view>

namespace engine {

using EaseFn = float (*)(float);

struct EaseLookup {
    EaseFn fn;   // never null: unknown names fall back to linear
    bool known;  // false when the name was not recognised (content checks report it)
};

// Looks up an ease by its content name ("linear", "spring", "easeInBounce", "easeOutQuad", ...).
EaseLookup find_ease(std::string_view name);

// Every recognised name, for content checks and tests.
std::span<const std::string_view> ease_names();

}  // namespace engine
