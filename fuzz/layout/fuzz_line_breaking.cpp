// Line breaking (with the dictionary's breaks between Thai, Lao, Khmer and Myanmar words), item
// text, display text and HTML output over arbitrary raw UTF-16 text with arbitrary positions and
// flags.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/display_text.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "layout/lines/line_breaking.h"
#include "platform/rtl/dictionary_breaks.h"

namespace {

int TakeInt(const std::uint8_t*& data, std::size_t& size) {
  std::int16_t v = 0;
  if (size >= sizeof v) {
    std::memcpy(&v, data, sizeof v);
    data += sizeof v;
    size -= sizeof v;
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zt;
  if (size < 1) return 0;
  const std::uint8_t flags = data[0];
  ++data;
  --size;
  const int index = TakeInt(data, size);
  const int count = TakeInt(data, size);
  const std::string raw(reinterpret_cast<const char*>(data), size);

  // The code units in a block of exactly their size, so that a read past the end is caught.
  const int units = static_cast<int>(size / 2);
  std::unique_ptr<char16_t[]> text(new char16_t[units > 0 ? units : 1]);
  if (units > 0) std::memcpy(text.get(), data, static_cast<std::size_t>(units) * 2);
  const char16_t* p = units > 0 ? text.get() : nullptr;

  FindPrevLineBreak(p, units, index, flags & 1, flags & 2);
  FindPrevLineBreak(p, units, units - 1, flags & 1, flags & 2);
  FindPrevLineBreak(p, units, units, flags & 1, flags & 2);
  char16_t last = 0;
  FindFirstLineBreak(raw, static_cast<char16_t>(count), flags & 4, last);
  FindFirstLineBreak(raw, 0, flags & 4, last);

  // With the dictionary's breaks between the words of scripts written without spaces, searched
  // from a part of the text on.
  const std::u16string_view view(p, p ? static_cast<std::size_t>(units) : 0);
  const std::vector<std::int32_t> breaks = platform::DictionaryWordBreaks(view);
  const int from = units > 0 ? static_cast<int>(static_cast<unsigned>(count) % static_cast<unsigned>(units)) : 0;
  const TZTWordBreaks words{breaks, from};
  words.LastIn(index, count);
  words.FirstFrom(index);
  FindPrevLineBreak(p ? p + from : nullptr, units - from, index, flags & 1, flags & 2, words);
  FindPrevLineBreak(p ? p + from : nullptr, units - from, units - from, flags & 1, flags & 2, words);
  FindFirstLineBreak(view.substr(static_cast<std::size_t>(from)), static_cast<char16_t>(index), flags & 4, last, words);
  platform::EndsWithComplexContext(view.substr(0, static_cast<std::size_t>(from)));
  platform::StartsWithComplexContext(view.substr(static_cast<std::size_t>(from)));

  const TZTItemOptions options(static_cast<std::uint8_t>(flags & (1u << ztioUnicode)));
  ItemTextLength(raw, options);
  ItemTextCopy(raw, index, count, options);
  IsItemTextSpaceAt(raw, index, options);
  std::string edited = raw;
  ItemTextDelete(edited, index, count, options);
  ItemTextInsert(raw.substr(0, 3), edited, count, options);
  FindCharW(p, static_cast<char16_t>(count), units);
  if (units > 0) {
    const int m = static_cast<int>(static_cast<unsigned>(count) % static_cast<unsigned>(units + 1));
    FindSubstringW(p, p + (units - m), units, m);
  }
  SkipByteOrderMark(text.get(), units);
  TestStringUnicode(raw);

  std::string result;
  int offset1 = index;
  int offset2 = count;
  GetDisplayTextEx(raw, flags & 8, flags & 16, flags & 32, result, offset1, offset2, flags & 64, flags & 128);
  RawUnicodeToHTMLEntities(raw, flags & 1, flags & 2);
  RawUnicodeToHTMLUTF8(raw, flags & 1, flags & 2);
  try {
    RawUnicodeToAnsi(static_cast<platform::Cardinal>(count & 0xFFFF), raw);
  } catch (const EZentrovaError&) {
    // odd byte counts
  }
  AnsiToRawUnicode(static_cast<platform::Cardinal>(index & 0xFFFF), raw);
  return 0;
}
