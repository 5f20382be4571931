// The two published primitives of the standard security handler: the MD5 message digest
// (RFC 1321) and the RC4 stream cipher.
//
// What holds: ToxMD5 hashes any number of Update calls as one message; Final pads, gives the
// 16-byte digest and leaves the object ready for a new message. ToxRC4 accepts keys of 1 to 256
// bytes, and encrypting and decrypting are the same operation on a continuing key stream.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/exceptions.h"

namespace ox {

using ToxMD5Digest = std::array<std::uint8_t, 16>;

class ToxMD5 {
 public:
  ToxMD5() { Reset(); }
  void Update(const void* data, std::size_t size);
  void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
  ToxMD5Digest Final();

 private:
  void Reset();
  void Transform(const std::uint8_t block[64]);

  std::uint32_t state_[4];
  std::uint64_t length_;  // bytes hashed
  std::uint8_t buffer_[64];
};

ToxMD5Digest MD5Digest(std::string_view bytes);
// The digest as 16 bytes of a string.
std::string MD5Bytes(std::string_view bytes);

// "RC4: Invalid key length"
class ERC4KeyError : public platform::Exception {
 public:
  ERC4KeyError();
};

class ToxRC4 {
 public:
  // ERC4KeyError for a key shorter than 1 or longer than 256 bytes.
  explicit ToxRC4(std::string_view key);
  // Src and Dest may be the same buffer.
  void Crypt(const std::uint8_t* Src, std::uint8_t* Dest, std::size_t Size);
  void Crypt(std::string& Data) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(Data.data());
    Crypt(bytes, bytes, Data.size());
  }

 private:
  std::uint8_t s_[256];
  std::uint8_t i_ = 0, j_ = 0;
};

// The bytes encrypted (or decrypted) with a fresh RC4 key stream of Key.
std::string RC4Crypt(std::string_view Key, std::string Data);

}  // namespace ox
