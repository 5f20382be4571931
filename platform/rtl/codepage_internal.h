// Pieces behind codepage.h: the table of known code pages and the converters of each kind.
// Only the codepage_*.cpp files include this.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/rtl/types.h"

namespace platform::codepage_detail {

enum class PageKind {
  SingleByte,    // 256-entry decode and 65536-entry encode tables built once (from ICU or built in)
  IcuMultiByte,  // ICU converter, cached per thread
  Johab,         // double-byte tables built once from glibc iconv
  Utf8,
};

// A single byte that the platform's table maps otherwise than the ICU table; "?" when the
// platform leaves it undefined.
struct ExtraByte {
  Byte byte;
  char16_t ch;
};

// A byte that stands for two characters: the table's character and a second one after it (a
// letter and its mark that Unicode has no single character for). Each writes as its own byte.
struct TwoCharacterByte {
  Byte byte;
  char16_t second;
};

// A single-byte page the platform carries itself (codepage_mac_tables.cpp says which and why).
struct BuiltInTable {
  char16_t high[128];  // the characters of the bytes 0x80-0xFF; U+003F where a byte is undefined
  // Bytes that read as a character another byte holds; the character writes as that other byte.
  std::span<const Byte> secondForms;
  std::span<const TwoCharacterByte> twoCharacters = {};
};

extern const BuiltInTable kMacArabicTable;
extern const BuiltInTable kMacHebrewTable;
extern const BuiltInTable kMacThaiTable;

struct PageInfo {
  Cardinal codePage;
  PageKind kind;
  const char* converterName;  // ICU name, or the iconv name for Johab; nullptr for a built-in table
  int maxCharSize;
  const ExtraByte* extras = nullptr;
  std::size_t extraCount = 0;
  std::size_t index = 0;  // position in the page table, for per-page caches
  const BuiltInTable* builtIn = nullptr;
};

// The page entry of a concrete code page (0-3 already resolved); nullptr when unknown.
const PageInfo* FindPage(Cardinal codePage);
// Number of entries in the page table.
std::size_t PageCount();

// Single-byte pages. The tables never change once built.
struct SingleByteTable {
  char16_t decode[256];     // undefined bytes hold U+003F
  char16_t second[256];     // the second character of a byte that stands for two; 0 for the others
  bool anySecond = false;
  Byte encode[0x10000];     // unmappable code units hold 0x3F
};
// Builds the tables on first use; nullptr when ICU lacks the converter.
const SingleByteTable* SingleByteTableFor(const PageInfo& page);
void DecodeSingleByte(const SingleByteTable& table, std::string_view bytes, UnicodeString& out);
// Returns true when a character became the default "?".
bool EncodeSingleByte(const SingleByteTable& table, std::u16string_view text, std::string& out);

// ICU multi-byte pages.
bool IcuPageAvailable(const PageInfo& page);
void DecodeIcu(const PageInfo& page, std::string_view bytes, UnicodeString& out);
bool EncodeIcu(const PageInfo& page, std::u16string_view text, std::string& out);

// Johab (1361).
bool JohabAvailable();
void DecodeJohab(std::string_view bytes, UnicodeString& out);
bool EncodeJohab(std::u16string_view text, std::string& out);

// UTF-8; ill-formed input becomes U+FFFD. Return true when something was replaced.
bool AppendUtf8AsUtf16(std::string_view utf8, UnicodeString& out);
bool AppendUtf16AsUtf8(std::u16string_view utf16, std::string& out);

// Length of the leading run of bytes (or code units) below 0x80.
std::size_t AsciiPrefixLength(std::string_view bytes);
std::size_t AsciiPrefixLength(std::u16string_view text);

}  // namespace platform::codepage_detail
