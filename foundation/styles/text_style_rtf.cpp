// RTF character formatting of text styles and of list-marker fonts.
#include <cstdlib>
#include <string>

#include "foundation/styles/style_rtf.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/text/rtf_text.h"
#include "foundation/zt_lists.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

const char* UnderlineKeyword(TZTUnderlineType type) {
  switch (type) {
    case ztutThick: return "\\ulth";
    case ztutDouble: return "\\uldb";
    case ztutDotted: return "\\uld";
    case ztutThickDotted: return "\\ulthd";
    case ztutDashed: return "\\uldash";
    case ztutThickDashed: return "\\ulthdash";
    case ztutLongDashed: return "\\ulldash";
    case ztutThickLongDashed: return "\\ulthldash";
    case ztutDashDotted: return "\\uldashd";
    case ztutThickDashDotted: return "\\ulthdashd";
    case ztutDashDotDotted: return "\\uldashdd";
    case ztutThickDashDotDotted: return "\\ulthdashdd";
    case ztutNormal: break;
  }
  return "\\ul";
}

// The language of charset when it is worth writing: not the default set, not text style 0's
// set, and a set of a particular language; 0 otherwise.
platform::Integer LanguageToWrite(platform::Byte charset, const TFontInfos* textStyles) {
  if (charset == platform::DEFAULT_CHARSET) return 0;
  // Count() is tested first because Items(0) on an empty collection would hand back the invalid
  // item, not a real style 0.
  if (textStyles && textStyles->Count() > 0 && textStyles->Items(0)->Charset() == charset) return 0;
  return CharsetToLanguage(charset);
}

}  // namespace

// Gathers the keywords in one string and writes it with a single call. The string ends in a
// numbered control word without a delimiter, so text that follows directly must be separated from
// it: a leading digit would be read as part of the number.
void TCustomZTFontInfo::SaveRTFToStream(platform::TStream& Stream, Integer StyleNo, const TZTIntegerList* StyleToFont,
                                        TCustomZTRTFTables* RTFTables) const {
  std::string s;
  // StyleToFont maps a style number to a font table index. A null map, a style number outside it
  // or a negative entry all fall back to font 0.
  const Integer font = StyleToFont && StyleNo >= 0 && StyleNo < StyleToFont->Count() ? StyleToFont->Items(StyleNo) : 0;
  s += "\\f" + RTFNum(font < 0 ? 0 : font);
  if (FStyle.Contains(platform::fsBold)) s += "\\b";
  if (FStyle.Contains(platform::fsItalic)) s += "\\i";
  if (FStyle.Contains(platform::fsUnderline)) {
    s += UnderlineKeyword(FUnderlineType);
    if (FUnderlineColor != platform::clNone) s += "\\ulc" + RTFNum(RTFColorNumber(RTFTables, FUnderlineColor));
  }
  if (FStyle.Contains(platform::fsStrikeOut)) s += "\\strike";
  if (FSubSuperScriptType == ztsssSubscript) s += "\\sub";
  if (FSubSuperScriptType == ztsssSuperScript) s += "\\super";
  if (FVShift != 0) {
    // VShift is a percentage of the font size; RTF shifts are in half points.
    const platform::Int64 shift = platform::Round(static_cast<platform::Extended>(FVShift) * FSize / 50);
    // For example, VShift 50 at size 10 gives 50 * 10 / 50 = 10 half points, which is 5 points or
    // half the size. The sign picks the keyword because \dn takes a positive distance, and a shift
    // that rounds to 0 writes nothing.
    if (shift > 0) s += "\\up" + RTFNum(shift);
    if (shift < 0) s += "\\dn" + RTFNum(-shift);
  }
  if (FCharScale != 100) s += "\\charscalex" + RTFNum(FCharScale);
  if (FCharSpacing != 0) {
    const IZTStyleSheet* sheet = GetZTStyle();
    // \expndtw expects twips, so the spacing goes through the sheet's conversion; without a sheet
    // the number is written as it is.
    const Integer twips = sheet ? sheet->GetAsTwips(FCharSpacing) : FCharSpacing;
    if (twips != 0) s += "\\expndtw" + RTFNum(twips);
  }
  if (FStyleEx.Contains(ztfsAllCaps)) s += "\\caps";
  if (FBiDiMode == ztbdLeftToRight) s += "\\ltrch";
  if (FBiDiMode == ztbdRightToLeft) s += "\\rtlch";
  const auto* styles = dynamic_cast<const TFontInfos*>(Collection());
  // Outside a TFontInfos collection the cast gives null, and the comparison with text style 0 is
  // skipped.
  if (const platform::Integer lang = LanguageToWrite(FCharset, styles)) s += "\\lang" + RTFNum(lang);
  if (FOptions.Contains(ztteoHidden)) s += "\\v";
  // \fs counts half points, so size 10 becomes \fs20; widening before the multiplication keeps
  // large sizes from overflowing.
  s += "\\fs" + RTFNum(static_cast<platform::Int64>(FSize) * 2);
  if (FBackColor != platform::clNone) s += "\\chcbpat" + RTFNum(RTFColorNumber(RTFTables, FBackColor));
  if (FColor != platform::clWindowText) s += "\\cf" + RTFNum(RTFColorNumber(RTFTables, FColor));
  Stream.WriteString(s);
}

// Counterpart of SaveRTFToStream for a plain font, which has no underline type, shift or spacing
// to write. When there are no tables or the font is not found, \f is left out instead of falling
// back to font 0.
void SaveRTFMarkerFont(platform::TStream& Stream, const platform::TFont& Font, TCustomZTRTFTables* RTFTables,
                       const TZTStyle* Style) {
  std::string s;
  const int font = RTFTables ? RTFTables->GetFontIndex(Font) : -1;
  if (font >= 0) s += "\\f" + RTFNum(font);
  if (Font.Style().Contains(platform::fsBold)) s += "\\b";
  if (Font.Style().Contains(platform::fsItalic)) s += "\\i";
  if (Font.Style().Contains(platform::fsUnderline)) s += "\\ul";
  if (Font.Style().Contains(platform::fsStrikeOut)) s += "\\strike";
  s += "\\fs" + RTFNum(static_cast<platform::Int64>(Font.Size()) * 2);
  if (const platform::Integer lang = LanguageToWrite(Font.Charset(), Style ? Style->TextStyles() : nullptr))
    s += "\\lang" + RTFNum(lang);
  if (Font.Color() != platform::clWindowText) s += "\\cf" + RTFNum(RTFColorNumber(RTFTables, Font.Color()));
  Stream.WriteString(s);
}

}  // namespace zt
