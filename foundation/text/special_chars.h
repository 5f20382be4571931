// Characters of item text that showing, measuring and breaking it into lines treat apart.
#pragma once

namespace zt {

constexpr char16_t kSpace = u' ';
constexpr char16_t kSoftHyphen = 0x00AD;
constexpr char16_t kZeroWidthSpace = 0x200B;
constexpr char16_t kWordJoiner = 0x2060;

}  // namespace zt
