// A seedable pseudo-random source; the same seed gives the same sequence everywhere.
#pragma once

#include <cstdint>

#include "platform/rtl/types.h"

namespace platform {

void RandSeed(std::uint64_t seed);
// Seeds from the clock (never used by tests).
void Randomize();
// A value in 0 .. range-1 (0 when range <= 0).
Integer Random(Integer range);
// A value in [0, 1).
double RandomFloat();
std::uint32_t RandomUInt32();

}  // namespace platform
