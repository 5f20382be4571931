// Single-byte code pages: both directions through tables built once (from ICU, or from a table
// the platform carries), so a conversion is one table look-up per character and never calls ICU.
#include <unicode/ucnv.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/rtl/codepage_internal.h"

namespace platform::codepage_detail {

namespace {

struct TableSlot {
  std::once_flag once;
  std::unique_ptr<SingleByteTable> table;
};

std::vector<TableSlot>& Slots() {
  static std::vector<TableSlot> slots(PageCount());
  return slots;
}

// The character ICU gives for one byte, or -1 when the byte is undefined.
int DecodeOneByte(UConverter* conv, Byte byte) {
  UErrorCode err = U_ZERO_ERROR;
  UChar buffer[4];
  char source = static_cast<char>(byte);
  ucnv_resetToUnicode(conv);
  int32_t n = ucnv_toUChars(conv, buffer, 4, &source, 1, &err);
  if (U_FAILURE(err) || n != 1) return -1;
  return buffer[0];
}

// The byte ICU gives for `ch` through a round-trip mapping, or -1.
int EncodeOneChar(UConverter* conv, char16_t ch) {
  UErrorCode err = U_ZERO_ERROR;
  char buffer[8];
  UChar source = ch;
  ucnv_resetFromUnicode(conv);
  int32_t n = ucnv_fromUChars(conv, buffer, 8, &source, 1, &err);
  if (U_FAILURE(err) || n != 1) return -1;
  return static_cast<unsigned char>(buffer[0]);
}

// Every page here keeps ASCII as it is, as Windows does.
std::unique_ptr<SingleByteTable> AsciiTable() {
  auto table = std::make_unique<SingleByteTable>();
  std::fill(std::begin(table->encode), std::end(table->encode), Byte{'?'});
  std::fill(std::begin(table->second), std::end(table->second), char16_t{0});
  for (int b = 0; b < 0x80; ++b) {
    table->decode[b] = static_cast<char16_t>(b);
    table->encode[b] = static_cast<Byte>(b);
  }
  return table;
}

std::unique_ptr<SingleByteTable> BuildBuiltInTable(const BuiltInTable& builtIn) {
  auto table = AsciiTable();
  for (const TwoCharacterByte& two : builtIn.twoCharacters) {
    table->second[two.byte] = two.second;
    table->anySecond = true;
  }
  for (int b = 0x80; b < 0x100; ++b) {
    const char16_t ch = builtIn.high[b - 0x80];
    table->decode[b] = ch;
    const bool secondForm =
        std::find(builtIn.secondForms.begin(), builtIn.secondForms.end(), static_cast<Byte>(b)) != builtIn.secondForms.end();
    // The characters of a two-character byte write as their own bytes.
    if (ch >= 0x80 && !secondForm && table->second[b] == 0) table->encode[ch] = static_cast<Byte>(b);
  }
  return table;
}

std::unique_ptr<SingleByteTable> BuildTable(const PageInfo& page) {
  if (page.builtIn != nullptr) return BuildBuiltInTable(*page.builtIn);
  UErrorCode err = U_ZERO_ERROR;
  UConverter* conv = ucnv_open(page.converterName, &err);
  if (U_FAILURE(err) || conv == nullptr) return nullptr;
  // Stop at undefined characters instead of substituting, and no best-fit (fallback) mappings:
  // only what the table maps both ways.
  ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  ucnv_setFallback(conv, false);
  if (U_FAILURE(err) || ucnv_getMaxCharSize(conv) != 1) {
    ucnv_close(conv);
    return nullptr;
  }

  // ASCII stays, whatever the ICU table says (the IBM tables behind the DOS pages swap 0x1A, 0x1C
  // and 0x7F; Windows does not).
  auto table = AsciiTable();
  for (int b = 0x80; b < 0x100; ++b) {
    int ch = DecodeOneByte(conv, static_cast<Byte>(b));
    table->decode[b] = ch < 0 ? u'?' : static_cast<char16_t>(ch);
    if (ch < 0x80) continue;
    int back = EncodeOneChar(conv, static_cast<char16_t>(ch));
    if (back >= 0x80) table->encode[ch] = static_cast<Byte>(back);
  }
  ucnv_close(conv);
  for (std::size_t i = 0; i < page.extraCount; ++i) {
    const ExtraByte& extra = page.extras[i];
    char16_t old = table->decode[extra.byte];
    if (table->encode[old] == extra.byte) table->encode[old] = '?';
    table->decode[extra.byte] = extra.ch;
    if (extra.ch != u'?') table->encode[extra.ch] = extra.byte;
  }
  return table;
}

}  // namespace

const SingleByteTable* SingleByteTableFor(const PageInfo& page) {
  TableSlot& slot = Slots()[page.index];
  std::call_once(slot.once, [&] { slot.table = BuildTable(page); });
  return slot.table.get();
}

void DecodeSingleByte(const SingleByteTable& table, std::string_view bytes, UnicodeString& out) {
  out.resize(bytes.size());
  char16_t* dest = out.data();
  for (char c : bytes) *dest++ = table.decode[static_cast<unsigned char>(c)];
  if (!table.anySecond) return;
  // Bytes that stand for two characters: the text grows by their second ones.
  std::size_t extra = 0;
  for (char c : bytes) extra += table.second[static_cast<unsigned char>(c)] != 0 ? 1 : 0;
  if (extra == 0) return;
  out.resize(bytes.size() + extra);
  dest = out.data() + out.size();
  for (std::size_t i = bytes.size(); i-- > 0;) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (table.second[b] != 0) *--dest = table.second[b];
    *--dest = table.decode[b];
  }
}

bool EncodeSingleByte(const SingleByteTable& table, std::u16string_view text, std::string& out) {
  out.resize(text.size());
  char* dest = out.data();
  bool replaced = false;
  for (char16_t ch : text) {
    Byte b = table.encode[ch];
    if (b == '?' && ch != u'?') replaced = true;
    *dest++ = static_cast<char>(b);
  }
  return replaced;
}

}  // namespace platform::codepage_detail
