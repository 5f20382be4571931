// Lines and string fields of the native format: how a line is written and ended, and how
// strings are encoded so that they never break a line (UTF-8, CR as byte 1, LF as byte 2).
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/streams.h"

namespace zt {

// The bytes of `s`, no terminator.
void ZTFWrite(platform::TStream& stream, std::string_view s);
// `s`, then CR LF.
void ZTFWriteLine(platform::TStream& stream, std::string_view s);
// One line of item text. Zero characters become "?" first. 8-bit text: the bytes and CR LF.
// Unicode text (raw UTF-16LE) with `hexUnicode`: the bytes as hex in storage order and CR LF;
// without it (binary form): the raw bytes, then the code unit U+2029 (bytes 0x29 0x20) and no
// CR LF.
void ZTFWriteLineX(platform::TStream& stream, std::string_view text, bool unicode, bool hexUnicode);

// "0" for the empty string, else the string in double quotes (inner quotes doubled), encoded
// with StringToZTF.
std::string MakeZTFQuotedString(std::u16string_view s);
// `s` in UTF-8 with CR as byte 1 and LF as byte 2 (no quotes).
std::string StringToZTF(std::u16string_view s);
// Every 13 becomes 1 and every 10 becomes 2.
std::string EncodeZTFLineBreaks(std::string_view bytes);
// Every 1 becomes 13 and every 2 becomes 10.
std::string DecodeZTFLineBreaks(std::string_view bytes);
// Bytes 1 and 2 become CR and LF, then the bytes are decoded from UTF-8 when `utf8` (invalid
// UTF-8 gives the empty string), else from the system ANSI code page.
std::u16string ZTFToString(std::string_view bytes, bool utf8);

}  // namespace zt
