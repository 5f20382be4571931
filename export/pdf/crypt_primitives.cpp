/*
 * Computes MD5 digests over input that arrives in pieces, and applies an RC4 key stream to bytes.
 * Update gathers input into 64-byte blocks for Transform, which folds each one into the four state
 * words; Final sends the padding and the message length through the same Update before it reads
 * the state out. The RC4 constructor mixes the key into a permutation of 256 bytes, which Crypt
 * goes on shuffling, so a later call carries on where the last one stopped.
 */
#include "export/pdf/crypt_primitives.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ox {
namespace {

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must stay within 1 to 31, since a shift by 32 is undefined; the table above runs from 4 to 23.
constexpr std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

void ToxMD5::Reset() {
  state_[0] = 0x67452301;
  state_[1] = 0xefcdab89;
  state_[2] = 0x98badcfe;
  state_[3] = 0x10325476;
  length_ = 0;
}

void ToxMD5::Transform(const std::uint8_t block[64]) {
  std::uint32_t x[16];
  // Words are built low byte first, so bytes 01 02 03 04 give 0x04030201 whatever the host's byte
  // order.
  for (int k = 0; k < 16; ++k)
    x[k] = static_cast<std::uint32_t>(block[k * 4]) | static_cast<std::uint32_t>(block[k * 4 + 1]) << 8 |
           static_cast<std::uint32_t>(block[k * 4 + 2]) << 16 | static_cast<std::uint32_t>(block[k * 4 + 3]) << 24;
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int step = 0; step < 64; ++step) {
    const int round = step / 16;
    std::uint32_t f;
    int index;
    switch (round) {
      case 0: f = (b & c) | (~b & d); index = step; break;
      // Step 16 reads word 1 and step 17 word 6; a round visits all 16 words once, in its own
      // order.
      case 1: f = (b & d) | (c & ~d); index = (5 * step + 1) % 16; break;
      case 2: f = b ^ c ^ d; index = (3 * step + 5) % 16; break;
      default: f = c ^ (b | ~d); index = (7 * step) % 16; break;
    }
    const std::uint32_t rotated = b + RotateLeft(a + f + kSine[step] + x[index], kShift[round][step % 4]);
    a = d;
    d = c;
    c = b;
    b = rotated;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void ToxMD5::Update(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // With 10 bytes waiting, an Update of 70 takes 54 to fill the block, hashes it and leaves 16 in
  // buffer_.
  std::size_t used = static_cast<std::size_t>(length_ % 64);
  length_ += size;
  if (used > 0) {
    const std::size_t take = std::min(size, 64 - used);
    std::memcpy(buffer_ + used, bytes, take);
    bytes += take;
    size -= take;
    used += take;
    if (used < 64) return;
    Transform(buffer_);
  }
  for (; size >= 64; bytes += 64, size -= 64) Transform(bytes);
  if (size > 0) std::memcpy(buffer_, bytes, size);
}

ToxMD5Digest ToxMD5::Final() {
  // Taken before padding, because the Update calls below advance length_ too.
  const std::uint64_t bits = length_ * 8;
  static const std::uint8_t kPadding[64] = {0x80};
  const std::size_t used = static_cast<std::size_t>(length_ % 64);
  // Pads to 8 bytes short of a block end: 3 bytes used get 53 more, but 60 used get 60 and spill
  // into a second block.
  Update(kPadding, used < 56 ? 56 - used : 120 - used);
  std::uint8_t lengthBytes[8];
  for (int k = 0; k < 8; ++k) lengthBytes[k] = static_cast<std::uint8_t>(bits >> (8 * k));
  Update(lengthBytes, 8);
  ToxMD5Digest digest;
  for (int k = 0; k < 16; ++k) digest[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(state_[k / 4] >> (8 * (k % 4)));
  Reset();
  return digest;
}

ToxMD5Digest MD5Digest(std::string_view bytes) {
  ToxMD5 md5;
  md5.Update(bytes);
  return md5.Final();
}

std::string MD5Bytes(std::string_view bytes) {
  const ToxMD5Digest digest = MD5Digest(bytes);
  return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

ERC4KeyError::ERC4KeyError() : platform::Exception("RC4: Invalid key length") {}

ToxRC4::ToxRC4(std::string_view key) {
  // Must come before the mixing loop, where an empty key would mean a remainder by zero.
  if (key.empty() || key.size() > 256) throw ERC4KeyError();
  for (int k = 0; k < 256; ++k) s_[k] = static_cast<std::uint8_t>(k);
  std::uint8_t j = 0;
  for (std::size_t k = 0; k < 256; ++k) {
    j = static_cast<std::uint8_t>(j + s_[k] + static_cast<std::uint8_t>(key[k % key.size()]));
    std::swap(s_[k], s_[j]);
  }
}

void ToxRC4::Crypt(const std::uint8_t* Src, std::uint8_t* Dest, std::size_t Size) {
  for (std::size_t k = 0; k < Size; ++k) {
    i_ = static_cast<std::uint8_t>(i_ + 1);
    j_ = static_cast<std::uint8_t>(j_ + s_[i_]);
    std::swap(s_[i_], s_[j_]);
    // The index wraps at 256, so 200 + 100 picks entry 44. Src[k] is read before Dest[k] is
    // written, which lets both be one buffer.
    Dest[k] = Src[k] ^ s_[static_cast<std::uint8_t>(s_[i_] + s_[j_])];
  }
}

std::string RC4Crypt(std::string_view Key, std::string Data) {
  ToxRC4(Key).Crypt(Data);
  return Data;
}

}  // namespace ox
