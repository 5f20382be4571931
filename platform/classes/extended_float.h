// The 10-byte x87 extended float of the component stream (little-endian: 64-bit significand
// with an explicit integer bit, then sign and 15-bit exponent), converted without relying on
// the host's long double layout.
#pragma once

#include "platform/rtl/types.h"

namespace platform {

constexpr int kExtendedSize = 10;

void EncodeExtended(long double value, Byte out[kExtendedSize]);
long double DecodeExtended(const Byte in[kExtendedSize]);

}  // namespace platform
