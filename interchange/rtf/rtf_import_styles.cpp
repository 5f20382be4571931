// Choosing text and paragraph styles for what the RTF says: the configured style, the closest
// existing one by score, or an exactly equal one (added when the sheet has none).
//
// Lengths are compared in the style sheet's units where styles are found or added (two twip
// values that round to the same pixel find the same style, so a second read of the same RTF
// adds nothing), and in twips where closeness is scored.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_helpers.h"
#include "interchange/rtf/rtf_borders.h"
#include "interchange/rtf/rtf_import.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

using platform::fsBold;
using platform::fsItalic;
using platform::fsStrikeOut;
using platform::fsUnderline;

// Folds just A to Z; bytes of multi-byte UTF-8 letters fall outside that range and pass through.
// Font names that differ in the case of a non-ASCII letter therefore count as different fonts.
std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// The caller does the division in long double (`w / 2.0L`), so the fraction is still there to be
// rounded; an integer division in the argument would drop it first.
Integer RoundDiv(long double value) { return static_cast<Integer>(platform::Round(value)); }

// A plain cast, so it relies on both enumerations numbering their directions alike; reordering one
// of them would change directions without a compile error.
TZTBiDiMode BiDiOf(TZTRTFBiDiMode mode) { return static_cast<TZTBiDiMode>(mode); }

// The direction a paragraph's style takes: the paragraph's own in a document with a direction.
// In one without, a right-to-left paragraph keeps its direction (the document would lay it out
// left to right); a left-to-right or unmarked one takes none, as the document lays it out so.
TZTBiDiMode ParaBiDi(const TZTRTFParaProperties& pp, bool docBiDi) {
  if (docBiDi || pp.FBiDiMode == rtf_bidi_RTL) return BiDiOf(pp.FBiDiMode);
  return ztbdUnspecified;
}

// What a run's character properties give for style matching.
struct TRunTraits {
  std::string fontName;       // as stored in a new style
  std::string fontNameLower;  // as compared
  platform::Byte charset = 1;
  platform::Byte familyClass = 0;  // FF_DONTCARE
  // RunTraits keeps this from being zero because it divides by it.
  Integer size = 1;
  Integer vshift = 0;  // percent of the size
  bool hypertext = false;
};

// The LOGFONT family class of a font table entry's family.
platform::Byte FamilyClassOf(TZTRTFFontFamily family) {
  switch (family) {
    case rtf_ff_Roman: return platform::FF_ROMAN;
    case rtf_ff_Swiss: return platform::FF_SWISS;
    case rtf_ff_Modern: return platform::FF_MODERN;
    case rtf_ff_Script: return platform::FF_SCRIPT;
    case rtf_ff_Decorative: return platform::FF_DECORATIVE;
    default: return platform::FF_DONTCARE;
  }
}

// Resolves the font in three steps: a name set on the run itself, then the font table entry, then
// text style 0 of the sheet. Style 0 is read whichever step applies, so the sheet must hold at
// least one text style. ClosestTextStyle and ExactTextStyle both start from this result, which
// keeps their idea of the run the same.
TRunTraits RunTraits(TZTRTFReader& reader, const TZTStyle& style, bool unicode, bool useCharsetForUnicode,
                     platform::Byte charsetForUnicode) {
  const TZTRTFCharProperties& cp = *reader.RTFState().FCharProps;
  TRunTraits t;
  const TZTRTFFont* font = reader.FontTable().Items(cp.FFontIndex);
  const TFontInfo& first = *style.TextStyles()->Items(0);
  if (!cp.FFontName.empty()) {
    // A name set on the run keeps its letter case for a newly added style, and the family class
    // stays at FF_DONTCARE, even if the font table entry has a family.
    t.fontName = platform::UTF16ToUTF8(cp.FFontName);
    t.fontNameLower = LowerAscii(t.fontName);
  } else if (font) {
    // A font table name is lowered before it is stored, so a style added from it carries the
    // lower-case name.
    t.fontName = LowerAscii(platform::UTF16ToUTF8(font->Name));
    t.fontNameLower = t.fontName;
    t.familyClass = FamilyClassOf(font->Family);
  } else {
    t.familyClass = first.FamilyClass();
    t.fontName = first.FontName();
    t.fontNameLower = LowerAscii(t.fontName);
  }
  // The charset follows the font table entry even where the run's own name has replaced that
  // entry's name.
  t.charset = font ? font->Charset : first.Charset();
  // Looks at the run's own name and is case-sensitive: a font that is called Symbol just in the
  // font table takes the other branch. 2 is SYMBOL_CHARSET, which neither the document's charset
  // nor the Unicode override may replace.
  if (cp.FFontName == u"Symbol" || cp.FFontName == u"Wingdings") {
    t.charset = 2;
  } else {
    t.charset = RTFDocumentCharset(t.charset);
    // Comes after the document mapping so that the configured charset wins for Unicode runs.
    if (useCharsetForUnicode && unicode) t.charset = charsetForUnicode;
  }
  // A size of zero becomes 1, both as a usable style size and as the divisor in the next step.
  t.size = cp.FSize == 0 ? 1 : cp.FSize;
  // With FVShiftPt 6 and size 20 this gives 6 * 50 / 20 = 15. The sign is kept, so a lowered run
  // has a negative shift.
  t.vshift = RoundDiv(static_cast<long double>(cp.FVShiftPt) * 50 / t.size);
  // Matches the word anywhere in the field code, in capitals. TextStyleFor makes the same test for
  // its cache key, and the two have to stay in step or a link and plain text could share a cached
  // style.
  t.hypertext = reader.RTFState().FieldCode().find(u"HYPERLINK") != std::u16string::npos;
  return t;
}

// The key of everything the choice of a text style depends on while the font table and the style
// sheet stay as they are: the character properties as the reader keeps them (font by index, or
// the SYMBOL font by name), what is asked for, and whether the run is hypertext.
std::string TextKey(const TZTRTFCharProperties& cp, bool hypertext, bool unicode, bool protectedStyle) {
  // The name goes in as its raw UTF-16 bytes; the key is just compared in memory, so byte order
  // and unprintable bytes do not matter.
  std::string key(reinterpret_cast<const char*>(cp.FFontName.data()), cp.FFontName.size() * sizeof(char16_t));
  key += '\x01';
  // Holds what ClosestTextStyle, ExactTextStyle and RunTraits read from the character properties.
  // A property newly used there must be added here too, or two runs that differ in nothing else
  // would get the same cached style. Widening everything to Integer leaves no padding bytes, whose
  // random content would spoil the comparison.
  const Integer values[] = {cp.FFontIndex,      cp.FSize,         cp.FVShiftPt,     hypertext,
                            unicode,            protectedStyle,   static_cast<Integer>(cp.FColor),
                            static_cast<Integer>(cp.FBackColor), static_cast<Integer>(cp.FUnderlineColor),
                            static_cast<Integer>(cp.FStyle.bits), cp.FStyleEx.bits, cp.FCharScaleX,
                            cp.FSScriptType,    cp.FCharSpacingTw, cp.FHidden,     cp.FUnderlineType,
                            cp.FBiDiMode};
  key.append(reinterpret_cast<const char*>(values), sizeof values);
  return key;
}

// ---- Paragraph borders.

struct TConvertedBorder {
  // One style, width and colour serve the whole paragraph; sides differ just in visibility and
  // offset.
  TZTBorderStyle style = ztbNone;
  TZTStyleLength width = 0, internalWidth = 0;
  TColor color = kRTFNoColor;
  bool visible[4] = {};           // left, top, right, bottom
  TZTStyleLength offsets[4] = {};  // style units
  // The thickness across the whole border, lines and gaps together. A triple border of width 2 and
  // internal width 3 takes 3 * 2 + 2 * 3 = 12 units; the thick kinds count three widths of line
  // and one gap.
  TZTStyleLength Total() const {
    switch (style) {
      case ztbSingle: return width;
      case ztbDouble: return internalWidth + 2 * width;
      case ztbTriple: return 3 * width + 2 * internalWidth;
      case ztbThickInside:
      case ztbThickOutside: return internalWidth + 3 * width;
      default: return 0;
    }
  }
};

// The style, width and internal width one RTF border side gives; `thickSide` is a right or
// bottom side.
void ConvertSide(const TZTRTFBorderSide& side, bool thickSide, const TZTStyle& sheet, TZTBorderStyle& style,
                 TZTStyleLength& width, TZTStyleLength& internal) {
  const TZTStyleLength w = sheet.TwipsToUnits(side.FWidthTw);
  const TZTStyleLength tw15 = sheet.TwipsToUnits(15);
  // Turns the RTF order of the two lines into inside or outside, which swaps between opposite
  // sides. A thick-thin type passes true and gives ztbThickOutside on the left and top but
  // ztbThickInside on the right and bottom; a thin-thick type passes false and gives the reverse.
  auto thick = [&](bool insideWhenThick) { return thickSide == insideWhenThick ? ztbThickInside : ztbThickOutside; };
  internal = 0;
  switch (side.FBorderType) {
    case rtf_brdr_None: style = ztbNone; width = 0; break;
    // Expressed as a single line of twice the width, since the result has no separate style for
    // it.
    case rtf_brdr_DoubleThickness: style = ztbSingle; width = 2 * w; break;
    case rtf_brdr_Double:
    // With w = 2 the gap is 3, and TConvertedBorder::Total comes to 3 + 2 * 2 = 7.
    case rtf_brdr_DoubleWavy: style = ztbDouble; width = w; internal = 2 * width - 1; break;
    case rtf_brdr_Hairline: style = ztbSingle; width = 1; break;
    case rtf_brdr_Triple: style = ztbTriple; width = w; internal = 2 * width - 1; break;
    case rtf_brdr_ThickThinSmall:
      // With w = 6 the width is 3 and the gap 3 + (3 + 1) / 2 = 5, so the total is 5 + 3 * 3 = 14.
      style = thick(true); width = RoundDiv(w / 2.0L); internal = width + (width + 1) / 2; break;
    case rtf_brdr_ThinThickSmall:
      style = thick(false); width = RoundDiv(w * 3 / 8.0L) + tw15; internal = width + (width + 1) / 2; break;
    case rtf_brdr_ThinThickThinSmall: style = ztbTriple; width = RoundDiv(w / 3.0L); internal = 2 * width - 1; break;
    case rtf_brdr_ThickThinMed:
      style = thick(true); width = RoundDiv(w / 2.0L); internal = 2 * width + (width + 1) / 2; break;
    case rtf_brdr_ThinThickMed:
      style = thick(false); width = RoundDiv(w / 2.0L); internal = 2 * width + (width + 1) / 2; break;
    case rtf_brdr_ThinThickThinMed: style = ztbTriple; width = RoundDiv(w / 2.0L); internal = 3 * width - 1; break;
    // In the large kinds the RTF width sets the gap, while the lines themselves stay at the
    // equivalent of 15 twips.
    case rtf_brdr_ThickThinLarge: style = thick(true); width = tw15; internal = w + tw15; break;
    case rtf_brdr_ThinThickLarge: style = thick(false); width = tw15; internal = w + tw15; break;
    case rtf_brdr_ThinThickThinLarge: style = ztbTriple; width = tw15; internal = w; break;
    // Any type not listed above still draws something: a single line of the given width.
    default: style = ztbSingle; width = w; break;
  }
}

const TZTRTFBorderSide* SideOf(const TZTRTFParaProperties& pp, TZTRTFSide side) {
  return pp.FBorder ? pp.FBorder->FindSide(side) : nullptr;
}

// A side that names no colour is drawn in the automatic one, as in the writers of RTF.
TColor ColorOf(const TZTRTFBorderSide& side) { return side.FColor == kRTFNoColor ? kRTFAutoColor : side.FColor; }

// A style has one line description for four sides, so the first side with a line, looked up in the
// order top, left, bottom, right, decides style, widths and colour. A double red top with a single
// blue left thus becomes double red on both. With no line on any of the four, the style stays
// ztbNone.
TConvertedBorder ConvertBorder(const TZTRTFParaProperties& pp, const TZTStyle& sheet) {
  TConvertedBorder b;
  // This index order, left, top, right, bottom, is the one RaisedLengths and ExactParaStyle use
  // for `visible` and `offsets`; it differs from the search order below.
  const TZTRTFSide order[4] = {rtf_side_Left, rtf_side_Top, rtf_side_Right, rtf_side_Bottom};
  for (int i = 0; i < 4; ++i) {
    const TZTRTFBorderSide* side = SideOf(pp, order[i]);
    b.visible[i] = HasBorderType(side);
    // The offset is kept for a side that draws no line too, so it takes part in the comparison and
    // in the new style once another side has a line.
    b.offsets[i] = side ? sheet.TwipsToUnits(side->FSpaceTw) : 0;
  }
  for (TZTRTFSide s : {rtf_side_Top, rtf_side_Left, rtf_side_Bottom, rtf_side_Right}) {
    const TZTRTFBorderSide* side = SideOf(pp, s);
    if (!HasBorderType(side)) continue;
    b.color = ColorOf(*side);
    ConvertSide(*side, s == rtf_side_Right || s == rtf_side_Bottom, sheet, b.style, b.width, b.internalWidth);
    break;
  }
  return b;
}

// The five lengths of a paragraph in style units, the four outer ones raised to make room for
// the border where it draws a line: left, right, before, after, first. A side without a line
// takes no room, so a rule under a paragraph leaves its text as wide as the paragraph's.
struct TParaLengths {
  TZTStyleLength left, right, before, after, first;
};

TParaLengths RaisedLengths(const TZTRTFParaProperties& pp, const TConvertedBorder& b, const TZTStyle& sheet) {
  // With a total of 3 and an offset of 4, a left indent of 0 is raised to 4 + 2 = 6, while an
  // indent of 10 already has the room and stays. Without a border this is -1, which is why it is
  // used just inside the check below.
  const TZTStyleLength room = b.Total() - 1;
  TParaLengths l{sheet.TwipsToUnits(pp.FLeftIndentTw), sheet.TwipsToUnits(pp.FRightIndentTw),
                 sheet.TwipsToUnits(pp.FSpaceBeforeTw), sheet.TwipsToUnits(pp.FSpaceAfterTw),
                 sheet.TwipsToUnits(pp.FFirstIndentTw)};
  if (b.style != ztbNone) {
    if (b.visible[0]) l.left = std::max(l.left, b.offsets[0] + room);
    if (b.visible[1]) l.before = std::max(l.before, b.offsets[1] + room);
    if (b.visible[2]) l.right = std::max(l.right, b.offsets[2] + room);
    if (b.visible[3]) l.after = std::max(l.after, b.offsets[3] + room);
  }
  return l;
}

// There is no decimal alignment to map to here, so decimal tabs become right-aligned ones;
// unlisted kinds become left-aligned.
TZTTabAlign TabAlignOf(TZTRTFTabAlign align) {
  switch (align) {
    case rtf_tab_Right:
    case rtf_tab_Decimal: return zttaRight;
    case rtf_tab_Center: return zttaCenter;
    default: return zttaLeft;
  }
}

std::string LeaderOf(TZTRTFTabLeader leader) {
  switch (leader) {
    case rtf_tl_Dot: return ".";
    // The middle dot U+00B7 in UTF-8, the encoding the font names are stored in as well.
    case rtf_tl_MiddleDot: return "\xC2\xB7";
    case rtf_tl_Hyphen: return "-";
    case rtf_tl_Underline: return "_";
    case rtf_tl_EqualSign: return "=";
    default: return {};
  }
}

// Options that nothing in the RTF paragraph properties asks for. ClosestParaStyle marks down a
// style with any of them and ExactParaStyle refuses it, so imported text does not become read-only
// or unwrappable by accident.
constexpr TZTParaOptions kRestricting{ztpaoNoWrap, ztpaoReadOnly, ztpaoStyleProtect, ztpaoDoNotWantReturns};

std::string ParaKey(const TZTRTFParaProperties& pp) {
  // As with TextKey, whatever ClosestParaStyle and ExactParaStyle read from the paragraph has to
  // be in the key; borders and tabs follow below because they vary in length.
  const Integer values[] = {pp.FLeftIndentTw, pp.FRightIndentTw, pp.FFirstIndentTw, pp.FSpaceBeforeTw,
                            pp.FSpaceAfterTw, pp.Alignment(), pp.FBiDiMode, pp.FOutlineLevel,
                            pp.FLineSpacing, pp.FLineSpacingMulti, static_cast<Integer>(pp.FColor),
                            pp.FKeepLinesTogether, pp.FKeepWithNext};
  std::string key(reinterpret_cast<const char*>(values), sizeof values);
  if (pp.FBorder) {
    for (const auto& side : pp.FBorder->FSides) {
      // A missing side still writes four numbers, with -1 for its type, so the place in the key
      // tells which side a value belongs to.
      const Integer s[] = {side ? side->FBorderType : -1, side ? side->FWidthTw : 0,
                           side ? static_cast<Integer>(side->FColor) : 0, side ? side->FSpaceTw : 0};
      key.append(reinterpret_cast<const char*>(s), sizeof s);
    }
  }
  // Marks where the borders end and the tabs begin, as either part may be absent.
  key += '|';
  if (pp.FTabs) {
    for (const TZTRTFTab& tab : *pp.FTabs) {
      const Integer t[] = {tab.FPositionTW, tab.FAlign, tab.FLeader};
      key.append(reinterpret_cast<const char*>(t), sizeof t);
    }
  }
  return key;
}

}  // namespace

bool TZTRTFReaderProperties::AllowStyle(Integer styleNo, bool textStyle) const {
  // Without a handler every style is allowed; a handler that leaves `allow` untouched also accepts
  // the style.
  bool allow = true;
  if (OnAllowUseStyle) OnAllowUseStyle(styleNo, textStyle, allow);
  return allow;
}

void TZTRTFReaderProperties::ReportAddedStyle(platform::TCollectionItem* style) {
  // An item that is not a TCustomZTInfo is passed over silently.
  if (auto* info = dynamic_cast<TCustomZTInfo*>(style)) ZTData->AfterAddStyle(info);
}

// ---- Text styles.

// The same properties give the same style as long as the sheet only grows: the choices of one
// read are kept (not with an application's comparer or filter, which may answer differently).
Integer TZTRTFReaderProperties::TextStyleFor(bool unicode, bool protectedStyle) {
  // The configured number is returned as it is, without a check against the size of the sheet.
  if (FTextStyleMode == ztrsUseSpecified) return FTextStyleNo;
  const bool cached = !StyleComparer && !OnAllowUseStyle;
  std::string key;
  if (cached) {
    const bool hypertext = Reader->RTFState().FieldCode().find(u"HYPERLINK") != std::u16string::npos;
    // Settings such as FUseHypertextStyles and FCharsetForUnicode are not in the key, so they must
    // not change while the cached choices are in use.
    key = TextKey(*Reader->RTFState().FCharProps, hypertext, unicode, protectedStyle);
    // A style number means something just within its own sheet, and the data's direction changes
    // both scoring and matching, so both are added to the key.
    const std::uintptr_t context[] = {reinterpret_cast<std::uintptr_t>(ZTStyle),
                                      static_cast<std::uintptr_t>(CurrentZTData->GetBiDiMode())};
    key.append(reinterpret_cast<const char*>(context), sizeof context);
    if (auto it = Sheet.TextStyleCache.find(key); it != Sheet.TextStyleCache.end()) return it->second;
  }
  // Any mode other than the specified and closest ones ends in ExactTextStyle, which may add to
  // the sheet.
  const Integer styleNo = FTextStyleMode == ztrsUseClosest ? ClosestTextStyle(unicode, protectedStyle)
                                                           : ExactTextStyle(unicode, protectedStyle);
  if (cached) Sheet.TextStyleCache.emplace(std::move(key), styleNo);
  return styleNo;
}

// Scores each admitted style and keeps the highest. The comparison at the end is strict, so the
// lower index wins a tie, and style 0 is returned when no style is admitted or none scores above
// zero. The weights are relative to one another: changing one shifts which differences outweigh
// which.
Integer TZTRTFReaderProperties::ClosestTextStyle(bool unicode, bool protectedStyle) {
  const TZTRTFCharProperties& cp = *Reader->RTFState().FCharProps;
  const TRunTraits t = RunTraits(*Reader, *ZTStyle, unicode, FUseCharsetForUnicode, FCharsetForUnicode);
  const bool docBiDi = CurrentZTData->GetBiDiMode() != ztbdUnspecified;
  const TFontInfos& styles = *ZTStyle->TextStyles();
  const bool runUnderlined = cp.FStyle.Contains(fsUnderline);
  Integer best = 0;
  platform::Int64 bestScore = 0;
  for (Integer i = 0; i < styles.Count(); ++i) {
    const TFontInfo& s = *styles.Items(i);
    // Unicode, hypertext and the application's filter exclude a style outright; the properties
    // after them merely move its score.
    if (s.Unicode() != unicode) continue;
    // A link needs a hypertext style. Plain text may take one as well, but just when
    // FUseHypertextStyles is set.
    if (s.Jump() != t.hypertext && !(s.Jump() && !t.hypertext && FUseHypertextStyles)) continue;
    if (!AllowStyle(i, true)) continue;
    platform::Int64 score = 0;
    if (LowerAscii(s.FontName()) == t.fontNameLower) score += 10000;
    if (s.Charset() == t.charset) {
      score += 50000;
    } else if (s.Charset() == 1 || t.charset == 1) {
      score += 12500;
    }
    if (docBiDi && s.BiDiMode() == BiDiOf(cp.FBiDiMode)) score += 1000;
    score += GetIntSimilarity(t.size, s.Size(), 10000);
    score += GetColorSimilarity(cp.FColor, s.Color(), 3333, 3000);
    score += GetColorSimilarity(cp.FBackColor, s.BackColor(), 10000, 50000);
    score += GetColorSimilarity(cp.FUnderlineColor, s.UnderlineColor(), 10000, 50000);
    if (s.StyleEx().Contains(ztfsAllCaps) == cp.FStyleEx.Contains(rtf_fs_AllCaps)) score += 50000;
    for (platform::TFontStyle f : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
      if (s.Style().Contains(f) == cp.FStyle.Contains(f)) score += 50000;
    // Both are underlined but with different lines, so half of the 50000 just given for the
    // underline flag is taken back.
    if (runUnderlined && s.Style().Contains(fsUnderline) &&
        s.UnderlineType() != static_cast<TZTUnderlineType>(cp.FUnderlineType))
      score -= 25000;
    // Sets plain text apart from styled text. For a bold italic run a plain style agrees on two
    // flags and gets 100000, while a bold style agrees on three and also earns this bonus, 200000
    // in all.
    if ((s.Style().bits == 0) == (cp.FStyle.bits == 0)) score += 50000;
    // Equal scales give 300, and 80 against 100 gives 240; scales more than 100 apart turn the
    // term negative.
    score += platform::Round((1 - std::abs(static_cast<long double>(s.CharScale()) - cp.FCharScaleX) / 100.0L) * 300);
    score += GetIntSimilarity(cp.FCharSpacingTw, ZTStyle->GetAsTwips(s.CharSpacing()), 10000);
    if (s.Options().Contains(ztteoHidden) == cp.FHidden) score += 5000;
    if (s.SubSuperScriptType() == static_cast<TZTSubSuperScriptType>(cp.FSScriptType)) score += 50000;
    // Amounts are compared just between shifts of the same direction. Raised against lowered, or
    // shifted against unshifted, costs 50000.
    if (IntSign(s.VShift()) == IntSign(t.vshift)) {
      score += GetIntSimilarity(s.VShift(), t.vshift, 50000);
    } else {
      score -= 50000;
    }
    // Comes before the protection bonus and the application's comparer so that those count in
    // full: 600000 becomes 150000, then 250000 with the bonus. It applies to a style with all caps
    // even when the run asks for all caps.
    if (!s.StyleEx().Empty()) score /= 4;
    // The set must be exactly the one ExactTextStyle would give a new style; a further protection
    // flag loses the bonus.
    const bool protectionAsAsked = protectedStyle ? s.Protection() == TZTProtectOptions{ztprDoNotAutoSwitch}
                                                  : s.Protection().Empty();
    if (protectionAsAsked) score += 100000;
    if (StyleComparer) score += StyleComparer->SimilarityValue(s, cp);
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

// Returns the first style equal in every compared property, or appends one built from the run.
// AllowStyle is not asked here.
Integer TZTRTFReaderProperties::ExactTextStyle(bool unicode, bool protectedStyle) {
  const TZTRTFCharProperties& cp = *Reader->RTFState().FCharProps;
  const TRunTraits t = RunTraits(*Reader, *ZTStyle, unicode, FUseCharsetForUnicode, FCharsetForUnicode);
  const bool docBiDi = CurrentZTData->GetBiDiMode() != ztbdUnspecified;
  // In a document without a direction the run's own mark is ignored, and a style with a direction
  // is no match.
  const TZTBiDiMode bidi = docBiDi ? BiDiOf(cp.FBiDiMode) : ztbdUnspecified;
  const TZTProtectOptions protection =
      protectedStyle ? TZTProtectOptions{ztprDoNotAutoSwitch} : TZTProtectOptions{};
  // Converted once and used for both comparing and storing, so rounding cannot make an added style
  // differ from the run that caused it.
  const TZTStyleLength spacing = ZTStyle->TwipsToUnits(cp.FCharSpacingTw);
  const bool allCaps = cp.FStyleEx.Contains(rtf_fs_AllCaps);
  TFontInfos& styles = *ZTStyle->TextStyles();
  for (Integer i = 0; i < styles.Count(); ++i) {
    const TFontInfo& s = *styles.Items(i);
    // Comparison and setters below belong together: a property set on a new style but not compared
    // here could match a wrong style, and one compared but not set would add a new style on every
    // read.
    if (s.Unicode() != unicode || s.Size() != t.size || s.Color() != cp.FColor || s.BackColor() != cp.FBackColor ||
        s.Style() != cp.FStyle || s.Charset() != t.charset || s.CharScale() != cp.FCharScaleX ||
        s.CharSpacing() != spacing || s.StyleEx().Contains(ztfsAllCaps) != allCaps ||
        s.StyleEx().Contains(ztfsOverline) ||
        s.SubSuperScriptType() != static_cast<TZTSubSuperScriptType>(cp.FSScriptType) || s.VShift() != t.vshift ||
        s.Protection() != protection || s.UnderlineType() != static_cast<TZTUnderlineType>(cp.FUnderlineType) ||
        s.UnderlineColor() != cp.FUnderlineColor || s.Options().Contains(ztteoHidden) != cp.FHidden ||
        s.BiDiMode() != bidi)
      continue;
    // The same admission rule for hypertext as in ClosestTextStyle.
    if (s.Jump() != t.hypertext && !(s.Jump() && !t.hypertext && FUseHypertextStyles)) continue;
    // The family class has to agree as well, so a run named by its own properties, which has
    // FF_DONTCARE, does not match a style of the same font with another family.
    if (LowerAscii(s.FontName()) != t.fontNameLower || s.FamilyClass() != t.familyClass) continue;
    // The comparer can turn down a style that matched so far, but cannot bring back one already
    // skipped.
    if (StyleComparer && !StyleComparer->AreMatched(s, cp)) continue;
    return i;
  }
  TFontInfo& s = *styles.Add();
  s.SetStandard(false);
  s.SetJump(t.hypertext);
  s.SetUnicode(unicode);
  s.SetStyle(cp.FStyle);
  s.SetSize(t.size);
  s.SetColor(cp.FColor);
  s.SetBackColor(cp.FBackColor);
  s.SetFontName(t.fontName);
  s.SetFamilyClass(t.familyClass);
  s.SetCharset(t.charset);
  s.SetCharScale(cp.FCharScaleX);
  s.SetCharSpacing(spacing);
  s.SetSubSuperScriptType(static_cast<TZTSubSuperScriptType>(cp.FSScriptType));
  s.SetVShift(t.vshift);
  TZTFontStyleEx ex;
  if (allCaps) ex.Include(ztfsAllCaps);
  s.SetStyleEx(ex);
  s.SetUnderlineType(static_cast<TZTUnderlineType>(cp.FUnderlineType));
  s.SetUnderlineColor(cp.FUnderlineColor);
  TZTTextOptions options;
  if (cp.FHidden) options.Include(ztteoHidden);
  s.SetOptions(options);
  s.SetProtection(protection);
  // Otherwise the new style keeps the direction it was created with.
  if (docBiDi) s.SetBiDiMode(bidi);
  if (StyleComparer) StyleComparer->AssignFromRTF(s, cp);
  // Reported after the last setter and the comparer's additions, so that AfterAddStyle receives
  // the finished style.
  ReportAddedStyle(&s);
  // Relies on Add appending and on the report leaving the new style last.
  return styles.Count() - 1;
}

// ---- Paragraph styles.

Integer TZTRTFReaderProperties::ParaStyleForCurrent() {
  if (FParaStyleMode == ztrsUseSpecified) return FParaStyleNo;
  // StyleComparer has no part in paragraph styles, so just the filter rules the cache out.
  const bool cached = !OnAllowUseStyle;
  std::string key;
  if (cached) {
    key = ParaKey(Reader->RTFState().FParaProps);
    const std::uintptr_t context[] = {reinterpret_cast<std::uintptr_t>(ZTStyle),
                                      static_cast<std::uintptr_t>(CurrentZTData->GetBiDiMode())};
    key.append(reinterpret_cast<const char*>(context), sizeof context);
    if (auto it = Sheet.ParaStyleCache.find(key); it != Sheet.ParaStyleCache.end()) return it->second;
  }
  const Integer styleNo = FParaStyleMode == ztrsUseClosest ? ClosestParaStyle() : ExactParaStyle();
  if (cached) Sheet.ParaStyleCache.emplace(std::move(key), styleNo);
  return styleNo;
}

// When the paragraph continues a group with a line between its members, that line is put in as the
// top border while the style is chosen, then taken out again.
Integer TZTRTFReaderProperties::StartedParaStyle() {
  TZTRTFParaProperties& pp = Reader->RTFState().FParaProps;
  // Must run for every started paragraph, even one that draws no such line, since it also records
  // this paragraph's border for the next call.
  const std::optional<TZTRTFBorderSide> line = LineFromGroupAbove(pp);
  if (!line) return NewParaStyle();
  // The paragraph's own words come back whatever the choice does: the next paragraph reads them.
  std::unique_ptr<TZTRTFBorderSide>& top = pp.Border().FSides[rtf_side_Top];
  // The line is in place as soon as `restore` is built, and the destructor puts the old top side
  // back after the return value is computed, also if NewParaStyle throws. `slot` refers into the
  // paragraph's border object, which therefore has to stay alive and in place through that call.
  struct TRestore {
    std::unique_ptr<TZTRTFBorderSide>& slot;
    std::unique_ptr<TZTRTFBorderSide> own;
    ~TRestore() { slot = std::move(own); }
  } restore{top, std::exchange(top, std::make_unique<TZTRTFBorderSide>(*line))};
  return NewParaStyle();
}

// Of three paragraphs with the same border words and a between line, the first gets nothing and
// the second and third get the line. A change of border or of the data being filled starts a new
// group.
std::optional<TZTRTFBorderSide> TZTRTFReaderProperties::LineFromGroupAbove(const TZTRTFParaProperties& pp) {
  // Stands in for a paragraph without border words, so that it too can be compared and remembered.
  static const TZTRTFParaBorder kNoBorder;
  const TZTRTFParaBorder& words = pp.FBorder ? *pp.FBorder : kNoBorder;
  // Has to be worked out before the next two statements overwrite the previous paragraph's values.
  const bool sameGroup = PrevParaData == CurrentZTData && PrevParaBorder.SameAs(words);
  PrevParaBorder = words;
  PrevParaData = CurrentZTData;
  const TZTRTFBorderSide* between = words.FindSide(rtf_side_Between);
  // A group with its own top or bottom line gets no line from here, because the top slot
  // StartedParaStyle fills is meant to be empty of one.
  if (!sameGroup || !HasBorderType(between) || HasBorderType(words.FindSide(rtf_side_Top)) ||
      HasBorderType(words.FindSide(rtf_side_Bottom)))
    return std::nullopt;
  return *between;
}

// Works as ClosestTextStyle does: the highest score above zero wins, the lower index wins a tie,
// and style 0 is the fallback.
Integer TZTRTFReaderProperties::ClosestParaStyle() {
  const TZTRTFParaProperties& pp = Reader->RTFState().FParaProps;
  const bool docBiDi = CurrentZTData->GetBiDiMode() != ztbdUnspecified;
  // In a document with a direction an unmarked paragraph scores styles without one.
  const TZTBiDiMode bidi = ParaBiDi(pp, docBiDi);
  const bool scoreBiDi = docBiDi || bidi != ztbdUnspecified;
  const bool multi = pp.FLineSpacingMulti;
  // 240 stands for single spacing, so 360 gives 150 percent.
  const Integer runPercent = static_cast<Integer>(static_cast<platform::Int64>(pp.FLineSpacing) * 100 / 240);
  const TParaInfos& styles = *ZTStyle->ParaStyles();
  const bool hasBorder = pp.HasBorder();
  const TZTRTFSide sides[4] = {rtf_side_Left, rtf_side_Top, rtf_side_Right, rtf_side_Bottom};
  Integer best = 0;
  platform::Int64 bestScore = 0;
  auto tw = [&](TZTStyleLength v) { return ZTStyle->GetAsTwips(v); };
  for (Integer i = 0; i < styles.Count(); ++i) {
    if (!AllowStyle(i, false)) continue;
    const TParaInfo& s = *styles.Items(i);
    const TZTBorder& border = *s.Border();
    // The indents and spacings of a style include room for its border, as RaisedLengths makes
    // them, so the candidate's border thickness is added to the paragraph's lengths before
    // comparing. A left indent of 720 with a border of 45 twips is compared as 765.
    const Integer B = tw(border.GetTotalWidth());
    platform::Int64 score = 0;
    if (s.Alignment() == static_cast<TZTAlignment>(pp.Alignment())) score += 50000;
    if (scoreBiDi && s.BiDiMode() == bidi) score += 10000;
    score += GetIntSimilarity(pp.FLeftIndentTw + B, tw(s.LeftIndent()), 66);
    score += GetIntSimilarity(pp.FRightIndentTw + B, tw(s.RightIndent()), 66);
    score += GetIntSimilarity(pp.FSpaceBeforeTw + B, tw(s.SpaceBefore()), 66);
    score += GetIntSimilarity(pp.FSpaceAfterTw + B, tw(s.SpaceAfter()), 66);
    score += GetIntSimilarity(pp.FFirstIndentTw, tw(s.FirstIndent()), 66);
    // Taken off once, however many of these options the style has.
    if (!(s.Options() * kRestricting).Empty()) score -= 100000;
    if (s.OutlineLevel() == pp.FOutlineLevel) score += 50000;
    score += GetColorSimilarity(pp.FColor, s.Background()->Color(), 10000, 50000);
    if (s.Options().Contains(ztpaoKeepLinesTogether) == pp.FKeepLinesTogether) score += 500;
    if (s.Options().Contains(ztpaoKeepWithNext) == pp.FKeepWithNext) score += 500;
    // The sign of a spacing that is not a multiple tells its kind: positive is a minimum height,
    // negative an exact one. A style that mixes up multiple and height loses 20000, one that has
    // the other kind of height 15000, and just like kinds are compared by amount.
    switch (s.LineSpacingType()) {
      case ztlsPercent: score += multi ? GetIntSimilarity(runPercent, s.LineSpacing(), 5000) : -20000; break;
      case ztlsLineHeightAtLeast:
        score += multi ? -20000 : pp.FLineSpacing < 0 ? -15000 : GetIntSimilarity(pp.FLineSpacing, tw(s.LineSpacing()), 333);
        break;
      case ztlsLineHeightExact:
        score += multi ? -20000
                 : pp.FLineSpacing > 0 ? -15000
                                       : GetIntSimilarity(std::abs(pp.FLineSpacing), tw(s.LineSpacing()), 333);
        break;
      default: score -= 20000; break;
    }
    if (!hasBorder) {
      if (border.Style() == ztbNone) score += 20000;
    } else {
      const TZTRect& offsets = *border.BorderOffsets();
      const TZTRect& backOffsets = *s.Background()->BorderOffsets();
      const TZTStyleLength styleOffset[4] = {offsets.Left(), offsets.Top(), offsets.Right(), offsets.Bottom()};
      const TZTStyleLength backOffset[4] = {backOffsets.Left(), backOffsets.Top(), backOffsets.Right(),
                                            backOffsets.Bottom()};
      const bool visible[4] = {border.VisibleBorders()->Left(), border.VisibleBorders()->Top(),
                               border.VisibleBorders()->Right(), border.VisibleBorders()->Bottom()};
      for (int k = 0; k < 4; ++k) {
        const TZTRTFBorderSide* side = SideOf(pp, sides[k]);
        const Integer space = side ? side->FSpaceTw : 0;
        // The distance is scored against both the border's and the background's offsets, since
        // ExactParaStyle writes it to both.
        score += GetIntSimilarity(tw(styleOffset[k]), space, 66);
        score += GetIntSimilarity(tw(backOffset[k]), space, 66);
        TZTBorderStyle bs = ztbNone;
        TZTStyleLength w = 0, iw = 0;
        // Indexes 2 and 3 of `sides` are right and bottom, the sides ConvertSide treats as thick.
        // Unlike in ConvertBorder, each side is converted on its own, so a style can score on one
        // side and miss on another.
        if (side) ConvertSide(*side, k >= 2, *ZTStyle, bs, w, iw);
        // A side without a line is rewarded when the style draws none there either. A line the
        // style lacks earns nothing and costs nothing.
        if (bs == ztbNone) {
          if (border.Style() == ztbNone || !visible[k]) score += 20000;
        } else if (border.Style() != ztbNone && visible[k]) {
          score += GetIntSimilarity(tw(w), tw(border.Width()), 66);
          score += GetIntSimilarity(tw(iw), tw(border.InternalWidth()), 1000);
          score += GetColorSimilarity(ColorOf(*side), border.Color(), 3333, 3000);
          // Having a line at all is worth 5000, and the right kind of line just 1000 more.
          score += border.Style() == bs ? 6000 : 5000;
        }
      }
    }
    // Tab stops count just when SpacesInTab is below 1; ExactParaStyle follows the same rule.
    if (ZTStyle->SpacesInTab() < 1) {
      const TZTTabInfos& tabs = *s.Tabs();
      const Integer runTabs = pp.FTabs ? static_cast<Integer>(pp.FTabs->size()) : 0;
      // Tabs are paired by index, not by nearest position, and those left over cost 400 each:
      // three tabs against a style with one lose 800.
      const Integer paired = std::min(runTabs, tabs.Count());
      for (Integer k = 0; k < paired; ++k) {
        const TZTRTFTab& tab = (*pp.FTabs)[static_cast<std::size_t>(k)];
        const TZTTabInfo& st = *tabs.Items(k);
        score += GetIntSimilarity(tab.FPositionTW, tw(st.Position()), 13);
        if (st.Align() == TabAlignOf(tab.FAlign)) score += 100;
        if (st.Leader() == LeaderOf(tab.FLeader)) score += 50;
      }
      score -= 400 * (std::max(runTabs, tabs.Count()) - paired);
    }
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

// Converts the paragraph into sheet units first, then uses those same values to search and,
// failing that, to fill a new style. That sharing is what lets the next equal paragraph find the
// style added here.
Integer TZTRTFReaderProperties::ExactParaStyle() {
  const TZTRTFParaProperties& pp = Reader->RTFState().FParaProps;
  const TConvertedBorder border = ConvertBorder(pp, *ZTStyle);
  const TParaLengths len = RaisedLengths(pp, border, *ZTStyle);
  const bool docBiDi = CurrentZTData->GetBiDiMode() != ztbdUnspecified;
  const TZTBiDiMode bidi = ParaBiDi(pp, docBiDi);
  // A spacing of 0 to 3 twips is single spacing.
  const bool multi = pp.FLineSpacingMulti || (pp.FLineSpacing >= 0 && pp.FLineSpacing <= 3);
  // (In 64 bits: the spacing may be any 32-bit number; the percentage always fits.)
  const Integer percent =
      pp.FLineSpacingMulti ? static_cast<Integer>(static_cast<platform::Int64>(pp.FLineSpacing) * 100 / 240) : 100;
  const bool useTabs = ZTStyle->SpacesInTab() < 1;
  const Integer tabCount = pp.FTabs && useTabs ? static_cast<Integer>(pp.FTabs->size()) : 0;
  TParaInfos& styles = *ZTStyle->ParaStyles();
  // An exact height too small to be one is added as single spacing, so it finds that again.
  const bool tooTightForExact =
      !multi && pp.FLineSpacing <= 0 && ZTStyle->GetAsPixels(ZTStyle->TwipsToUnits(-pp.FLineSpacing)) <= 3;
  auto lineSpacingMatches = [&](const TParaInfo& s) {
    switch (s.LineSpacingType()) {
      // The second condition pairs with the 100 percent stored below for a height that is too
      // tight.
      case ztlsPercent: return (multi && percent == s.LineSpacing()) || (tooTightForExact && s.LineSpacing() == 100);
      case ztlsLineHeightAtLeast:
        return !multi && pp.FLineSpacing > 0 && s.LineSpacing() == ZTStyle->TwipsToUnits(pp.FLineSpacing);
      case ztlsLineHeightExact:
        return !multi && pp.FLineSpacing < 0 && s.LineSpacing() == ZTStyle->TwipsToUnits(-pp.FLineSpacing);
      default: return false;
    }
  };
  auto tabsMatch = [&](const TParaInfo& s) {
    // Tabs are left out of the match here, and tabCount is 0 in this case, so a new style gets
    // none either.
    if (!useTabs) return true;
    const TZTTabInfos& tabs = *s.Tabs();
    if (tabs.Count() != tabCount) return false;
    for (Integer k = 0; k < tabCount; ++k) {
      const TZTRTFTab& tab = (*pp.FTabs)[static_cast<std::size_t>(k)];
      const TZTTabInfo& st = *tabs.Items(k);
      if (st.Position() != ZTStyle->TwipsToUnits(tab.FPositionTW) || st.Align() != TabAlignOf(tab.FAlign) ||
          st.Leader() != LeaderOf(tab.FLeader))
        return false;
    }
    return true;
  };
  auto borderMatches = [&](const TParaInfo& s) {
    const TZTBorder& b = *s.Border();
    // Without a border the offsets are not compared, and none are written to a new style.
    if (border.style == ztbNone) return b.Style() == ztbNone;
    const TZTRect& o = *b.BorderOffsets();
    const TZTRect& bo = *s.Background()->BorderOffsets();
    // A single line has no gap, so a differing internal width in an existing style does not
    // matter. Both offset rectangles must agree because both are set when a style is added.
    return b.Style() == border.style && b.Width() == border.width &&
           (border.style == ztbSingle || b.InternalWidth() == border.internalWidth) && b.Color() == border.color &&
           b.VisibleBorders()->IsEqual2(border.visible[0], border.visible[1], border.visible[2], border.visible[3]) &&
           o.Left() == border.offsets[0] && o.Top() == border.offsets[1] && o.Right() == border.offsets[2] &&
           o.Bottom() == border.offsets[3] && bo.Left() == border.offsets[0] && bo.Top() == border.offsets[1] &&
           bo.Right() == border.offsets[2] && bo.Bottom() == border.offsets[3];
  };
  for (Integer i = 0; i < styles.Count(); ++i) {
    const TParaInfo& s = *styles.Items(i);
    // The lengths compared are the raised ones; the paragraph's bare indents would miss the
    // bordered styles added below.
    if (s.Alignment() != static_cast<TZTAlignment>(pp.Alignment()) || s.LeftIndent() != len.left ||
        s.RightIndent() != len.right || s.SpaceBefore() != len.before || s.SpaceAfter() != len.after ||
        s.FirstIndent() != len.first || s.OutlineLevel() != pp.FOutlineLevel ||
        s.Background()->Color() != pp.FColor || s.BiDiMode() != bidi || !(s.Options() * kRestricting).Empty() ||
        s.Options().Contains(ztpaoKeepLinesTogether) != pp.FKeepLinesTogether ||
        s.Options().Contains(ztpaoKeepWithNext) != pp.FKeepWithNext)
      continue;
    if (lineSpacingMatches(s) && tabsMatch(s) && borderMatches(s)) return i;
  }
  TParaInfo& s = *styles.Add();
  s.SetStandard(false);
  s.SetAlignment(static_cast<TZTAlignment>(pp.Alignment()));
  s.SetFirstIndent(len.first);
  s.SetLeftIndent(len.left);
  s.SetRightIndent(len.right);
  s.SetSpaceBefore(len.before);
  s.SetSpaceAfter(len.after);
  s.SetOutlineLevel(pp.FOutlineLevel);
  // Set in every case, unlike in ExactTextStyle, because ParaBiDi can give a direction even in a
  // document without one.
  s.SetBiDiMode(bidi);
  // These branches mirror lineSpacingMatches; a type or value changed in one place must change in
  // the other, or each read adds the style again.
  if (multi) {
    s.SetLineSpacingType(ztlsPercent);
    s.SetLineSpacing(percent);
  } else if (pp.FLineSpacing <= 0) {
    if (!tooTightForExact) {
      s.SetLineSpacingType(ztlsLineHeightExact);
      s.SetLineSpacing(ZTStyle->TwipsToUnits(-pp.FLineSpacing));
    } else {
      s.SetLineSpacingType(ztlsPercent);
      s.SetLineSpacing(100);
    }
  } else {
    s.SetLineSpacingType(ztlsLineHeightAtLeast);
    s.SetLineSpacing(ZTStyle->TwipsToUnits(pp.FLineSpacing));
  }
  s.Background()->SetColor(pp.FColor);
  TZTParaOptions options;
  if (pp.FKeepLinesTogether) options.Include(ztpaoKeepLinesTogether);
  if (pp.FKeepWithNext) options.Include(ztpaoKeepWithNext);
  s.SetOptions(options);
  // Added in the paragraph's order, which is the order tabsMatch compares in.
  for (Integer k = 0; k < tabCount; ++k) {
    const TZTRTFTab& tab = (*pp.FTabs)[static_cast<std::size_t>(k)];
    TZTTabInfo* st = s.Tabs()->Add();
    st->SetPosition(ZTStyle->TwipsToUnits(tab.FPositionTW));
    st->SetAlign(TabAlignOf(tab.FAlign));
    st->SetLeader(LeaderOf(tab.FLeader));
  }
  if (border.style != ztbNone) {
    TZTBorder& b = *s.Border();
    b.SetStyle(border.style);
    b.SetWidth(border.width);
    b.SetInternalWidth(border.internalWidth);
    b.SetColor(border.color);
    b.VisibleBorders()->SetValues(border.visible[0], border.visible[1], border.visible[2], border.visible[3]);
    // The background reaches as far as the border, so its rectangle gets the same four offsets.
    for (TZTRect* r : {b.BorderOffsets(), s.Background()->BorderOffsets()}) {
      r->SetLeft(border.offsets[0]);
      r->SetTop(border.offsets[1]);
      r->SetRight(border.offsets[2]);
      r->SetBottom(border.offsets[3]);
    }
  }
  // As with text styles, reported when complete and before the index is taken from the count.
  ReportAddedStyle(&s);
  return styles.Count() - 1;
}

// Gives a paragraph style from just an alignment and a left indent, without reading the current
// paragraph properties. In the closest mode it falls through to style 0, whatever was asked for.
Integer TZTRTFReaderProperties::TableParaStyle(TZTRTFAlignment alignment, Integer leftIndentTw) {
  const bool plain = alignment == rtf_al_Left && leftIndentTw == 0;
  // A negative EmptyPara means the plain style has not been chosen yet; after that the choice is
  // reused.
  if (plain && Sheet.EmptyPara >= 0) return Sheet.EmptyPara;
  Integer result = 0;
  if (FParaStyleMode == ztrsUseSpecified) {
    result = FParaStyleNo;
  } else if (FParaStyleMode == ztrsAddIfNeeded) {
    TParaInfos& styles = *ZTStyle->ParaStyles();
    const TParaInfo& base = *styles.Items(0);
    const TZTStyleLength left = ZTStyle->TwipsToUnits(leftIndentTw);
    const TZTAlignment align = static_cast<TZTAlignment>(alignment);
    // Style 0 is good enough if it already has this indent and alignment and no right or
    // first-line indent.
    if (!(base.LeftIndent() == left && base.RightIndent() == 0 && base.FirstIndent() == 0 && base.Alignment() == align)) {
      TParaInfo copy;
      // Starts from style 0, so its spacing, colours and other properties carry over to the new
      // style.
      copy.Assign(base);
      copy.SetLeftIndent(left);
      copy.SetRightIndent(0);
      copy.SetFirstIndent(0);
      copy.SetAlignment(align);
      // The search compares a local copy, so the sheet grows just when the result is negative,
      // meaning no such style exists.
      result = styles.FindSuchStyle(0, copy, ZTAllParaInfoProperties);
      if (result < 0) {
        TParaInfo& added = *styles.Add();
        added.Assign(copy);
        added.SetStandard(false);
        ReportAddedStyle(&added);
        result = styles.Count() - 1;
      }
    }
  }
  // Results for another alignment or indent are not kept, as EmptyPara has room for the plain case
  // alone.
  if (plain) Sheet.EmptyPara = result;
  return result;
}

}  // namespace zt
