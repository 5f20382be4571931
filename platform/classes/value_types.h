// Value codes and component flags of the binary component stream.
#pragma once

#include "platform/rtl/types.h"

namespace platform {

enum TValueType : Byte {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12,
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16,
  vaDate = 17,
  vaWString = 18,
  vaInt64 = 19,
  vaUTF8String = 20,
  vaDouble = 21,
};
constexpr Byte kLastValueType = vaDouble;

inline bool IsIntegerType(TValueType t) { return t == vaInt8 || t == vaInt16 || t == vaInt32 || t == vaInt64; }

// Component header prefix: a byte 0xF0 | flags; with ffChildPos an integer follows.
enum TFilerFlag : Byte { ffInherited = 1, ffChildPos = 2, ffInline = 4 };
constexpr Byte kFilerPrefixMask = 0xF0;

// "TPF0", the signature of a component stream.
constexpr char kFilerSignature[4] = {'T', 'P', 'F', '0'};

}  // namespace platform
