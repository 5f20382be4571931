// Constant tables shared by the writers: the modified Huffman code words of ITU-T T.4 (strings
// of "0" and "1"), hexadecimal digit values, the colours of enabled and disabled edit boxes,
// the CSS names of pen styles, the HTML character-set names of code pages and the markers that
// announce links in text.
#pragma once

#include <array>
#include <string_view>

#include "platform/rtl/types.h"

namespace ox {

// Terminating codes for run lengths 0 to 63.
extern const std::array<std::string_view, 64> CCITTWhiteTermCodes;
extern const std::array<std::string_view, 64> CCITTBlackTermCodes;
// Make-up codes for 64 to 2560 in steps of 64; entries 27 to 39 are the extended codes that
// both colours share.
extern const std::array<std::string_view, 40> CCITTWhiteMakeUpCodes;
extern const std::array<std::string_view, 40> CCITTBlackMakeUpCodes;
// Make-up codes for 64 to 1728.
extern const std::array<std::string_view, 27> CCITTWhiteMakeUpCodes1728;
extern const std::array<std::string_view, 27> CCITTBlackMakeUpCodes1728;
// Extended make-up codes for 1792 to 2560.
extern const std::array<std::string_view, 13> CCITTExtMakeUpCodes;

// The value of each character from "0" to "f" as a hexadecimal digit; -1 for the characters
// between that are no digit. Index: character - '0'.
extern const std::array<int, 'f' - '0' + 1> HexDigitValues;

// The colour of edit and combo boxes: [0] disabled, [1] enabled.
extern const std::array<platform::TColor, 2> ControlColors;

// CSS border styles by pen style (solid, dash, dot, dash-dot, dash-dot-dot, clear,
// inside-frame, user style, alternate).
extern const std::array<std::string_view, 9> PenStyleCSSNames;

struct ToxCharsetName {
  platform::Cardinal CodePage;
  std::string_view Name;
};
extern const std::array<ToxCharsetName, 14> CharsetNames;
// The name of a code page in CharsetNames; empty when it has none.
std::string_view CodePageCharsetName(platform::Cardinal codePage);

// The web host, ftp and web scheme prefixes, the at sign of mail addresses and the drive
// separator of file paths, in the order link extraction tries them.
extern const std::array<std::u16string_view, 5> LinkMarkers;

}  // namespace ox
