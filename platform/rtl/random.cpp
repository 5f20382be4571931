#include "platform/rtl/random.h"

#include <unistd.h>

#include <ctime>
#include <mutex>

namespace platform {

// xoshiro256** (Blackman and Vigna) with its 256-bit state filled from the 64-bit seed by
// SplitMix64. Only 64-bit integer arithmetic, so a seed gives the same sequence everywhere.
// The unseeded generator behaves as RandSeed(0).

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

class Generator {
 public:
  explicit Generator(std::uint64_t seed) { Seed(seed); }

  void Seed(std::uint64_t seed) {
    for (auto& word : s_) word = SplitMix64(seed);
  }

  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }

 private:
  std::uint64_t s_[4];
};

std::mutex generatorMutex;
Generator generator(0);

std::uint64_t Next64() {
  std::lock_guard<std::mutex> lock(generatorMutex);
  return generator.Next();
}

}  // namespace

void RandSeed(std::uint64_t seed) {
  std::lock_guard<std::mutex> lock(generatorMutex);
  generator.Seed(seed);
}

void Randomize() {
  timespec wall{}, mono{};
  ::clock_gettime(CLOCK_REALTIME, &wall);
  ::clock_gettime(CLOCK_MONOTONIC, &mono);
  std::uint64_t seed = static_cast<std::uint64_t>(wall.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(wall.tv_nsec);
  seed ^= (static_cast<std::uint64_t>(mono.tv_nsec) << 32) ^ static_cast<std::uint64_t>(::getpid());
  RandSeed(seed);
}

std::uint32_t RandomUInt32() { return static_cast<std::uint32_t>(Next64() >> 32); }

// Lemire's multiply-and-reject: the high half of a 32x32-bit product, rejecting the few low
// halves that would make some results more likely than others.
Integer Random(Integer range) {
  if (range <= 0) return 0;
  const auto bound = static_cast<std::uint32_t>(range);
  std::uint64_t product = static_cast<std::uint64_t>(RandomUInt32()) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(RandomUInt32()) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<Integer>(product >> 32);
}

// The top 53 bits as a fraction, so every value is a multiple of 2^-53 below 1.
double RandomFloat() { return static_cast<double>(Next64() >> 11) * 0x1.0p-53; }

}  // namespace platform
