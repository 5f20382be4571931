// RTF escaping of 8-bit and UTF-16 text, and the abstract font and colour table that the
// RTF writer fills before writing a document.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/object.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/types.h"

namespace platform {
class TFont;
}

namespace zt {

class TFontInfo;

// Every colour and font that the RTF writer will reference is collected here before the
// header is written; the writer then asks for their indices.
class TCustomZTRTFTables : public platform::TObject {
 public:
  virtual void ClearColors() = 0;
  virtual void ClearFonts() = 0;
  virtual void AddColor(platform::TColor color) = 0;
  virtual int AddFontFromStyle(const TFontInfo& textStyle) = 0;
  virtual int AddFont(const platform::TFont& font) = 0;
  virtual int GetColorIndex(platform::TColor color) = 0;
  virtual int GetFontStyleIndex(const TFontInfo& textStyle) = 0;
  virtual int GetFontIndex(const platform::TFont& font) = 0;
};

// The RTF number of a colour or a font: its index in the tables, or 0 (the automatic colour,
// the first font) when the tables lack it or there are none, so that no -1 reaches the RTF.
// A number in RTF text: decimal, whatever the locale.
inline std::string RTFNum(platform::Int64 v) { return platform::IntToStr(v); }

int RTFColorNumber(TCustomZTRTFTables* tables, platform::TColor color);
int RTFFontNumber(TCustomZTRTFTables* tables, const platform::TFont& font);

// The font table's family word for a LOGFONT family class ("\\froman" for FF_ROMAN, ...; "\\fnil"
// for none), which a reader lacking the face goes by.
const char* RTFFontFamilyWord(platform::Byte familyClass);

// 8-bit text escaped for RTF. Bytes below 0x20 and from 0x80 become \'xx; with
// `useKeywords` 0x95 becomes "\bullet " and 0xA0 "\~". Backslash and braces are escaped as
// \\ \{ \} or, with `hexSpecial`, as \'5c \'7b \'7d; with `isRTFCode` they stay as they are,
// since the text is then RTF code already.
std::string MakeRTFStringA(std::string_view s, bool isRTFCode, bool useKeywords, bool hexSpecial);

// Writes raw UTF-16LE text as RTF: ASCII escaped as by MakeRTFStringA, some characters as
// keywords (unless `isRTFCode`), every other code unit as \uN (N a signed 16-bit value). With
// `uc1` or `ansiAlternative` each \uN is followed by its conversion to `codePage` ("?" when
// the code page lacks it), and \ucN is written whenever that alternative's byte count changes,
// restored at the end. With `doubleBackslashes` (and not `isRTFCode`) a backslash becomes
// four. An odd trailing byte is ignored.
void WriteRTFUnicodeString(platform::TStream& stream, std::string_view raw, platform::Cardinal codePage,
                           bool hexSpecial, bool doubleBackslashes, bool isRTFCode, bool ansiAlternative, bool uc1);

// WriteRTFUnicodeString of a string, returned as 8-bit text.
std::string MakeRTFString(std::u16string_view s, platform::Cardinal codePage, bool uc1, bool hexSpecial,
                          bool isRTFCode, bool ansiAlternative);
// The same with an ANSI alternative after every \u code.
std::string MakeRTFStringDup(std::u16string_view s, platform::Cardinal codePage, bool uc1);

}  // namespace zt
