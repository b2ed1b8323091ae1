// RandomGenerator: a pseudo-random generator object that one component owns (uniform doubles in [0, 1)
// and integer draws), independent of the game's shared Random. Built on the same xorshift128 core, so a
// seed gives the same sequence everywhere. Components that each need their own stream should seed it
// from the game's Random (RandomGenerator(engine.GetRandom())) so that a seeded run stays repeatable and
// two objects do not repeat each other's draws.
#pragma once

#include <cstdint>

#include "engine/Random.h"

namespace engine {

class RandomGenerator {
public:
    // Seeded with Random::kDefaultSeed.
    RandomGenerator() = default;
    explicit RandomGenerator(std::uint32_t seed) : source_(seed) {}
    // Seeded with the next draw of the given source.
    explicit RandomGenerator(Random& seedSource) : source_(seedSource.NextUInt()) {}

    // In [0, 1), with 53 random bits.
    double NextDouble();
    // In [0, maxExclusive); 0 when maxExclusive is 0. maxExclusive must not be negative.
    int Next(int maxExclusive);
    // In [minInclusive, maxExclusive); minInclusive when they are equal. min must not exceed max.
    int Next(int minInclusive, int maxExclusive);

private:
    Random source_;
};

}  // namespace engine
