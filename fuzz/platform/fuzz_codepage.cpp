// Arbitrary bytes through the code-page conversions. The first byte picks the code page; the
// rest is read as text in it and as UTF-16, then written back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/rtl/codepage.h"

namespace {

using namespace platform;

constexpr Cardinal kPages[] = {932,   936,   949,   950,   1361,  1252,  1253,  874,   437,     10000,
                               10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10021, 10029, 10081, 20127, CP_UTF8, CP_ACP};

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckBytes(Cardinal cp, std::string_view bytes) {
  UnicodeString text;
  Check(MultiByteToWide(cp, bytes, text));
  // A single-byte page gives a character a byte, or two for a byte that stands for two.
  if (CodePageMaxCharSize(cp) == 1) {
    Check(text.size() >= bytes.size() && text.size() <= 2 * bytes.size());
  } else {
    Check(text.size() <= bytes.size());
  }
  // Everything read from the page writes back without the default and reads the same again.
  std::string back;
  bool usedDefault = true;
  Check(WideToMultiByte(cp, text, back, &usedDefault));
  Check(!usedDefault || cp == CP_UTF8);
  UnicodeString again;
  Check(MultiByteToWide(cp, back, again));
  Check(again == text);
}

void CheckText(Cardinal cp, std::u16string_view text) {
  std::string bytes;
  bool usedDefault = false;
  Check(WideToMultiByte(cp, text, bytes, &usedDefault));
  Check(bytes.size() <= text.size() * static_cast<std::size_t>(CodePageMaxCharSize(cp)));
  if (!usedDefault) {
    UnicodeString back;
    Check(MultiByteToWide(cp, bytes, back));
    Check(back == text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Cardinal cp = kPages[data[0] % std::size(kPages)];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckBytes(cp, bytes);

  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
  }
  CheckText(cp, text);

  UnicodeString utf16 = UTF8ToUTF16(bytes);
  std::string utf8 = UTF16ToUTF8(utf16);
  Check(UTF8ToUTF16(utf8) == utf16);
  Check(UTF16ToUTF8(text).size() <= text.size() * 3);
  return 0;
}
