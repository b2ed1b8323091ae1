/*
 * Builds doubles and bounded integers from the 32-bit draws of its own source. Each call advances
 * that source, so the order of calls decides the values.
 */
#include "engine/RandomGenerator.h"

#include <cassert>

namespace engine {

double RandomGenerator::NextDouble() {
    const std::uint32_t high = source_.NextUInt() >> 5;  // 27 bits
    const std::uint32_t low = source_.NextUInt() >> 6;   // 26 bits
    // high * 2^26 + low is a 53-bit integer; its largest value, 2^53 - 1, divided by 2^53 stays
    // below 1.
    return (static_cast<double>(high) * 67'108'864.0 + static_cast<double>(low)) *
           (1.0 / 9'007'199'254'740'992.0);
}

int RandomGenerator::Next(int maxExclusive) {
    assert(maxExclusive >= 0 && "RandomGenerator::Next: the maximum must not be negative");
    return source_.Range(0, maxExclusive);
}

int RandomGenerator::Next(int minInclusive, int maxExclusive) {
    assert(minInclusive <= maxExclusive && "RandomGenerator::Next: the minimum must not exceed the maximum");
    return source_.Range(minInclusive, maxExclusive);
}

}  // namespace engine
