// Random: the game's one seedable source of random numbers, owned by the Engine and seeded from the
// command line or by a test. A xorshift128 generator written out here, with our own mapping to ranges,
// so a seed gives the same sequence on every machine and standard library.
//   - Range(int, int): uniform over [min, max), the maximum excluded; max <= min gives min.
//   - Range(float, float) and Value(): both ends included; a reversed range still gives a value between.
//   - InsideUnitCircle(): uniform over the disc of radius 1.
#pragma once

#include <cstdint>

#include "engine/Vector2.h"

namespace engine {

class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 1;

    explicit Random(std::uint32_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint32_t seed);

    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    // In [0, 1], both ends included.
    float Value();
    Vector2 InsideUnitCircle();

    // The raw 32-bit output, for generators built on this one.
    std::uint32_t NextUInt();

private:
    std::uint32_t x_ = 0;
    std::uint32_t y_ = 0;
    std::uint32_t z_ = 0;
    std::uint32_t w_ = 0;
};

}  // namespace engine
