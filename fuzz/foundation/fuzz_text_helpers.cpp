// Percent decoding, paths, Symbol-font HTML and RTF escaping over arbitrary text and flags.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/html_text.h"
#include "foundation/text/rtf_text.h"
#include "foundation/zt_error.h"
#include "foundation/zt_helpers.h"
#include "platform/rtl/streams.h"

// Byte 0 supplies option bits, byte 1 picks the code page, and the rest reaches the helpers as raw
// bytes or as UTF-16 units. Results are discarded, so a run fails only by crashing or by an
// exception that escapes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zt;
  if (size < 2) return 0;
  const unsigned flags = data[0];
  const platform::Cardinal codePages[] = {1252, 932, 936, 949, 950, 1251, 65001, 12345};
  const platform::Cardinal codePage = codePages[data[1] % 8];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Little-endian pairs: 0x41 0xE9 gives 0xE941. The casts stop a negative char from
    // sign-extending over the high byte.
    units[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                     (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
  }

  DecodePercentEscapes(units, flags & 1);
  ReplaceNonAlphaNumeric(units);
  IsURL(units);
  IsEmail(units);
  ExtractURLServer(units);
  ZTPos(bytes.substr(0, bytes.size() / 3), bytes);

  const std::size_t half = bytes.size() / 2;
  MakeRelativePath(bytes.substr(0, half), bytes.substr(half));
  GetPathDirectory(bytes);

  std::string s(bytes);
  // Eight bytes keep substr(4) in range, as a start past the end throws. Flags 0x0D search for one
  // byte and insert three.
  if (bytes.size() >= 8) ReplaceAllA(s, bytes.substr(0, flags % 4), bytes.substr(4, (flags >> 2) % 4));
  // If the first byte is '&', the replacement contains the searched text.
  ReplaceAllForwardA(s, bytes.substr(0, 1), "&amp;");

  SymbolTextToHTMLA(bytes);
  try {
    SymbolTextToHTMLRaw(bytes);
  } catch (const EZentrovaError&) {
  }
  MakeHTMLTextA(bytes, false, flags & 2);
  MakeRTFStringA(bytes, flags & 1, flags & 2, flags & 4);

  platform::TStringStream stream;
  WriteRTFUnicodeString(stream, bytes, codePage, flags & 1, flags & 2, flags & 4, flags & 8, flags & 16);
  return 0;
}
