#include "foundation/text/rtf_text.h"

#include "foundation/text/item_text.h"
#include "platform/gdi/gdi_types.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char b) {
  out += "\\'";
  out += kHexDigits[b >> 4];
  out += kHexDigits[b & 0xF];
}

void AppendRTFByte(std::string& out, unsigned char b, bool isRTFCode, bool useKeywords, bool hexSpecial) {
  // `isRTFCode` is tested before `hexSpecial`, so it wins when both are set. It exempts only these
  // three characters: control and high bytes are still escaped below.
  if (b == '\\' || b == '{' || b == '}') {
    if (isRTFCode) {
      out += static_cast<char>(b);
    } else if (hexSpecial) {
      AppendHexByte(out, b);
    } else {
      out += '\\';
      out += static_cast<char>(b);
    }
  } else if (b < 0x20 || b >= 0x80) {
    if (useKeywords && b == 0x95) {
      out += "\\bullet ";
    } else if (useKeywords && b == 0xA0) {
      out += "\\~";
    } else {
      AppendHexByte(out, b);
    }
  } else {
    out += static_cast<char>(b);
  }
}

void AppendRTFStringA(std::string& out, std::string_view s, bool isRTFCode, bool useKeywords, bool hexSpecial) {
  for (char c : s) AppendRTFByte(out, static_cast<unsigned char>(c), isRTFCode, useKeywords, hexSpecial);
}

// The keyword of a code unit written as one, or null.
const char* RTFKeyword(char16_t c) {
  switch (c) {
    // The space inside a keyword ends it and is swallowed by the reader, so following letters
    // cannot join the word. \~ and \- are control symbols and need no such space.
    case 0x0095: return "\\bullet ";
    case 0x00A0: return "\\~";
    case 0x00AD: return "\\-";
    case 0x2002: return "{\\enspace }";
    case 0x2003: return "{\\emspace }";
    case 0x2005: return "{\\qmspace }";
    case 0x2013: return "\\endash ";
    case 0x2014: return "\\emdash ";
    case 0x2018: return "\\lquote ";
    case 0x2019: return "\\rquote ";
    case 0x201C: return "\\ldblquote ";
    case 0x201D: return "\\rdblquote ";
    default: return nullptr;
  }
}

std::string RTFUnicodeText(std::u16string_view units, platform::Cardinal codePage, bool hexSpecial,
                           bool doubleBackslashes, bool isRTFCode, bool ansiAlternative, bool uc1) {
  const std::size_t startCount = uc1 ? 1 : 0;
  std::size_t ucCount = startCount;
  std::string out;
  out.reserve(units.size() * 2);
  for (char16_t c : units) {
    if (c >= 1 && c <= 127) {
      if (c == u'\\' && doubleBackslashes && !isRTFCode) {
        // Writes four backslashes, which one pass of RTF reading turns into two. `hexSpecial` has
        // no say in this case.
        out += "\\\\\\\\";
      } else {
        // The keyword flag has no effect here, because c is at most 127 and the keyword bytes lie
        // above that.
        AppendRTFByte(out, static_cast<unsigned char>(c), isRTFCode, true, hexSpecial);
      }
      continue;
    }
    if (!isRTFCode) {
      if (const char* keyword = RTFKeyword(c)) {
        out += keyword;
        continue;
      }
    }
    // RTF reads the number as a signed 16-bit value.
    const int number = c > 0x7FFF ? static_cast<int>(c) - 0x10000 : static_cast<int>(c);
    if (uc1 || ansiAlternative) {
      // The alternative is text converted here, never RTF code; bytes of a double-byte
      // character may be backslashes or braces, so everything special is written in hex.
      const std::string alternative = RawUnicodeToAnsi(codePage, UnicodeToRaw(std::u16string_view(&c, 1)));
      if (alternative.size() != ucCount) {
        ucCount = alternative.size();
        out += "\\uc" + platform::IntToStr(static_cast<platform::Int64>(ucCount));
      }
      out += "\\u" + platform::IntToStr(number) + " ";
      AppendRTFStringA(out, alternative, false, false, true);
    } else {
      out += "\\u" + platform::IntToStr(number) + " ";
    }
  }
  // The space ends the number, so text written next cannot extend it.
  if (ucCount != startCount) out += "\\uc" + platform::IntToStr(static_cast<platform::Int64>(startCount)) + " ";
  return out;
}

}  // namespace

const char* RTFFontFamilyWord(platform::Byte familyClass) {
  switch (familyClass) {
    case platform::FF_ROMAN: return "\\froman";
    case platform::FF_SWISS: return "\\fswiss";
    case platform::FF_MODERN: return "\\fmodern";
    case platform::FF_SCRIPT: return "\\fscript";
    case platform::FF_DECORATIVE: return "\\fdecor";
    default: return "\\fnil";
  }
}

int RTFColorNumber(TCustomZTRTFTables* tables, platform::TColor color) {
  const int index = tables ? tables->GetColorIndex(color) : -1;
  return index < 0 ? 0 : index;
}

int RTFFontNumber(TCustomZTRTFTables* tables, const platform::TFont& font) {
  const int index = tables ? tables->GetFontIndex(font) : -1;
  return index < 0 ? 0 : index;
}

std::string MakeRTFStringA(std::string_view s, bool isRTFCode, bool useKeywords, bool hexSpecial) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  AppendRTFStringA(out, s, isRTFCode, useKeywords, hexSpecial);
  return out;
}

void WriteRTFUnicodeString(platform::TStream& stream, std::string_view raw, platform::Cardinal codePage,
                           bool hexSpecial, bool doubleBackslashes, bool isRTFCode, bool ansiAlternative, bool uc1) {
  // Halving the size drops an odd trailing byte, whereas RawToUnicode would raise an exception for
  // it.
  std::u16string units(raw.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                     (static_cast<unsigned>(static_cast<unsigned char>(raw[2 * i + 1])) << 8));
  }
  stream.WriteString(RTFUnicodeText(units, codePage, hexSpecial, doubleBackslashes, isRTFCode, ansiAlternative, uc1));
}

std::string MakeRTFString(std::u16string_view s, platform::Cardinal codePage, bool uc1, bool hexSpecial,
                          bool isRTFCode, bool ansiAlternative) {
  return RTFUnicodeText(s, codePage, hexSpecial, false, isRTFCode, ansiAlternative, uc1);
}

std::string MakeRTFStringDup(std::u16string_view s, platform::Cardinal codePage, bool uc1) {
  return MakeRTFString(s, codePage, uc1, false, false, true);
}

}  // namespace zt
