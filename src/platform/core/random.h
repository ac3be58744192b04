// The one seedable source of random numbers of a world.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 12345) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    // Uniform integer in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive) {
        if (max_exclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, max_exclusive - 1)(gen_);
    }
    float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }
    std::mt19937& generator() { return gen_; }

private:
    std::mt19937 gen_;
};

}  // namespace engine
