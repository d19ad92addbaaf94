#pragma once

#include <cstdint>
#include <vector>

namespace tartini::cochlea {

// A fixed pseudo-random sequence of count values, uniform in [-1, 1), the same for the same
// seed on every machine (the generator is our own: the standard library's distributions
// give different values on different implementations).
std::vector<double> RoughnessPattern(int count, std::uint64_t seed);

}  // namespace tartini::cochlea
