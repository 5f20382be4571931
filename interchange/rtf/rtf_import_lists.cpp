// List styles and list markers from the two RTF numbering forms: old-style paragraph numbering
// (`pn`, levels 1 to 11 with their section defaults) and the Word 97 list and override tables.
// Built only when paragraph styles are added as needed.
#include <algorithm>
#include <cstdlib>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "interchange/rtf/rtf_import.h"
#include "model/items/list_marker_items.h"
#include "platform/rtl/codepage.h"

namespace zt {

namespace {

// Sheet.LevelToListNo has this many entries when it is not empty, and level n is found at n - 1.
constexpr Integer kOldStyleLevels = 11;

// Ignores case for ASCII letters; the bytes of other UTF-8 characters have to be equal.
bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Types without a case of their own, rtf_pn_Default among them, count as decimal. OldStyleListNo
// therefore tests for the default type itself before it calls this.
TZTListType ListTypeOf(TZTRTFParaListType type) {
  switch (type) {
    case rtf_pn_LowerLetter: return ztlstLowerAlpha;
    case rtf_pn_UpperLetter: return ztlstUpperAlpha;
    case rtf_pn_LowerRoman: return ztlstLowerRoman;
    case rtf_pn_UpperRoman: return ztlstUpperRoman;
    case rtf_pn_Bullet: return ztlstBullet;
    default: return ztlstDecimal;
  }
}

TZTMarkerAlignment MarkerAlignmentOf(TZTRTFAlignment alignment) {
  return alignment == rtf_al_Right ? ztmaRight : alignment == rtf_al_Center ? ztmaCenter : ztmaLeft;
}

TZTMarkerFollow MarkerFollowOf(TZTRTFLevelFollow97 follow) {
  return follow == rtf_lf_Space ? ztmfSpace : follow == rtf_lf_None ? ztmfNothing : ztmfTab;
}

// 8-bit marker text as UTF-8: a symbol font's bytes stand for themselves, others are in the code
// page of the font's text.
std::string MarkerTextToUTF8(const std::string& text, const TZTRTFFont& font) {
  if (font.Charset != 2) return AnsiToUTF8(font.TextCodePage(), text);
  std::u16string s;
  // The step through unsigned char keeps high bytes positive: 0xB7 becomes U+00B7, where a signed
  // char would give U+FFB7.
  for (char c : text) s += static_cast<char16_t>(static_cast<unsigned char>(c));
  return platform::UTF16ToUTF8(s);
}

// A literal percent sign of a marker text in a format string.
std::string EscapePercent(const std::string& s) {
  std::string out;
  for (char c : s) {
    out += c;
    // Format strings use the percent sign for the place of a number, so a literal one is doubled:
    // "5%" becomes "5%%".
    if (c == '%') out += '%';
  }
  return out;
}

}  // namespace

// ---- Markers at the start of numbered paragraphs.

// Word and our writer give a Word 97 list paragraph its level's left and first indents: they
// are the level's, which the marker's level applies, not the paragraph's own. Other indents are
// the paragraph's.
bool TZTRTFReaderProperties::IndentedByListLevel() {
  if (FParaStyleMode != ztrsAddIfNeeded || IgnoreLists) return false;
  const TZTRTFParaProperties& pp = Reader->RTFState().FParaProps;
  // Without a list, or with both indents at zero, there is nothing to take away from the
  // paragraph.
  if (pp.FListOverrideIndex < 0 || (pp.FLeftIndentTw == 0 && pp.FFirstIndentTw == 0)) return false;
  // The paragraph names an override, the override a list, and the list holds the level. Any of
  // these may be missing, and the result is then false.
  const TZTRTFListOverride97* override = Reader->ListOverrideTable().Items(pp.FListOverrideIndex);
  TZTRTFList97* list = override ? Reader->ListTable().Items(override->FListIndex) : nullptr;
  const TZTRTFListLevel97* level = list ? list->GetLevel(pp.FListLevel) : nullptr;
  // Both indents have to equal those of the level; if one differs, both stay with the paragraph.
  return level && pp.FLeftIndentTw == level->FLeftIndentTw && pp.FFirstIndentTw == level->FFirstIndentTw;
}

Integer TZTRTFReaderProperties::NewParaStyle() {
  if (!IndentedByListLevel()) return ParaStyleForCurrent();
  TZTRTFParaProperties& pp = Reader->RTFState().FParaProps;
  const Integer left = pp.FLeftIndentTw, first = pp.FFirstIndentTw;
  // ParaStyleForCurrent works from the reader's state, so the indents are zeroed there for the
  // length of the call. A level and paragraph with 720 and -360 thus give a style with 0 and 0.
  pp.FLeftIndentTw = pp.FFirstIndentTw = 0;
  const Integer styleNo = ParaStyleForCurrent();
  // The indents have to be put back, because FinishMarker reads them later to set those of the
  // list level.
  pp.FLeftIndentTw = left;
  pp.FFirstIndentTw = first;
  return styleNo;
}

// Puts a marker at the start of the paragraph and returns whether it did. An old-style marker has
// no list yet, since FinishMarker finds it one; a Word 97 marker gets its list here and has its
// level adjusted there.
bool TZTRTFReaderProperties::InsertMarker(Integer paraNo) {
  if (FParaStyleMode != ztrsAddIfNeeded) return false;
  TZTRTFParaProperties& pp = Reader->RTFState().FParaProps;
  // Old-style numbering restarts after an unnumbered paragraph.
  if (!pp.HasMarker()) Sheet.LevelToListNo.clear();
  std::unique_ptr<TZTMarkerItemInfo> marker;
  if (pp.FListOverrideIndex < 0) {
    if (!pp.HasMarker()) return false;
    const Integer level = pp.FMarkerProps->FLevel;
    if (level <= 0 || level > kOldStyleLevels) return false;
    // The table is empty at first and after an unnumbered paragraph. Filling it with -1 says that
    // no level has a list yet.
    if (Sheet.LevelToListNo.empty()) Sheet.LevelToListNo.assign(kOldStyleLevels, -1);
    // The first marker of a level without a list restarts the numbering at FStart; later ones
    // continue it, once FinishMarker has recorded a list for the level.
    const bool reset = Sheet.LevelToListNo[static_cast<std::size_t>(level - 1)] == -1;
    marker = std::make_unique<TZTMarkerItemInfo>(CurrentZTData, -1, -1, pp.FMarkerProps->FStart, reset);
    IsLastMarkerWord97 = false;
  } else {
    TZTRTFListOverride97* override = Reader->ListOverrideTable().Items(pp.FListOverrideIndex);
    if (!override) return false;
    // The map from RTF lists to list styles is built when the first Word 97 marker needs it, so
    // input without such markers adds no styles for its list table.
    if (!Sheet.ListTableMapBuilt) BuildWord97Lists();
    Integer startFrom = 1;
    bool reset = false;
    // The start value of an override counts once, for the first marker that uses the level. With
    // FStart 5 and FUseStart set, that marker restarts at 5 and the following ones go on from it.
    if (TZTRTFListOverrideLevel97* level = override->Items(pp.FListLevel); level && !level->Used) {
      startFrom = level->FStart;
      reset = level->FUseStart;
      level->Used = true;
    }
    // An index outside the map gives list -1; the marker is still inserted, and FinishMarker
    // leaves it alone.
    const Integer listNo = override->FListIndex >= 0 && override->FListIndex < static_cast<Integer>(Sheet.ListTableMap97.size())
                               ? Sheet.ListTableMap97[static_cast<std::size_t>(override->FListIndex)]
                               : -1;
    marker = std::make_unique<TZTMarkerItemInfo>(CurrentZTData, listNo, pp.FListLevel, startFrom, reset);
    // Tells FinishMarker which of the two numbering forms the marker came from.
    IsLastMarkerWord97 = true;
  }
  marker->ParaNo = paraNo;
  marker->BeforeLoading(ztlfRTF);
  InsertItem(std::move(marker), {}, rtf_ts_NewPara);
  return true;
}

void TZTRTFReaderProperties::UpdateMarker(TZTRTFReader*) { FinishMarker(); }

// Completes the marker put in last, from the paragraph and character properties as they stand now,
// which may have changed since InsertMarker ran.
void TZTRTFReaderProperties::FinishMarker() {
  if (FParaStyleMode != ztrsAddIfNeeded || LastMarkerIndex < 0) return;
  const Integer markerNo = LastMarkerIndex;
  // The index is cleared before the checks, so a marker is handled once even when one of them ends
  // the call.
  LastMarkerIndex = -1;
  if (markerNo >= CurrentZTData->ItemCount()) return;
  auto* marker = dynamic_cast<TZTMarkerItemInfo*>(CurrentZTData->GetItem(markerNo));
  if (!marker) return;
  TZTRTFParaProperties& pp = Reader->RTFState().FParaProps;
  if (!IsLastMarkerWord97) {
    if (!pp.HasMarker()) return;
    const Integer listNo = OldStyleListNo(*pp.FMarkerProps);
    if (listNo < 0) return;
    marker->ListNo = listNo;
    // A list style found or made for old-style numbering is compared and filled at its first level
    // only, whatever the level in the RTF.
    marker->Level = 0;
    CurrentZTData->RecalcMarker(markerNo, true);
    return;
  }
  if (pp.FListOverrideIndex < 0) return;
  // This comes before the indents and the marker's tab are read from the paragraph below.
  pp.Finalize();
  const TZTRTFListOverride97* override = Reader->ListOverrideTable().Items(pp.FListOverrideIndex);
  TZTRTFList97* list = override ? Reader->ListTable().Items(override->FListIndex) : nullptr;
  TZTRTFListLevel97* rtfLevel = list ? list->GetLevel(pp.FListLevel) : nullptr;
  TZTListInfos& listStyles = *ZTStyle->ListStyles();
  if (!rtfLevel || marker->ListNo < 0 || marker->ListNo >= listStyles.Count() || marker->Level < 0) return;
  TZTListInfo& listStyle = *listStyles.Items(marker->ListNo);
  // Styles numbered from this count on were added after BuildWord97Lists began. Those below it
  // were in the document already, and the RTF must not change their levels.
  const bool ours = marker->ListNo >= Sheet.ListStylesCountBefore;
  // The level is looked up anew at each use, because AddMissingLevels may have added levels in
  // between.
  auto styleLevel = [&]() -> TZTListLevel* {
    return marker->Level < listStyle.Levels().Count() ? listStyle.Levels().Items(marker->Level) : nullptr;
  };
  // The first paragraph at a level sets its indents; later paragraphs at that level leave them as
  // they are.
  if (!rtfLevel->FIndentsUpdated) {
    AddMissingLevels(listStyle, *list);
    if (TZTListLevel* level = styleLevel(); ours && level) {
      // The old values are read before the setters run, as the new first indent may be worked out
      // from them.
      const TZTStyleLength oldLeft = level->LeftIndent(), oldFirst = level->FirstIndent();
      const TZTStyleLength oldMarker = level->MarkerIndent();
      const TZTStyleLength newMarker = ZTStyle->TwipsToUnits(pp.FLeftIndentTw + pp.FFirstIndentTw);
      const TZTStyleLength newLeft = ZTStyle->TwipsToUnits(pp.FLeftIndentTw);
      Integer listTab = pp.FMarkerTabTw;
      // With a hanging indent, a missing tab or one wider than the hang puts the text at the left
      // indent. Left 720 and first -360 without a tab give a marker at 360 and a first indent of
      // 720 - 720 = 0.
      if (pp.FFirstIndentTw < 0 && (listTab == kRTFNoTab || listTab > std::abs(pp.FFirstIndentTw)))
        listTab = pp.FLeftIndentTw;
      level->SetMarkerIndent(newMarker);
      level->SetLeftIndent(newLeft);
      // Without a tab the text keeps its old distance from the marker. Old left 720, first 0 and
      // marker 360 are 360 apart; with the new left and marker both at 1080, the first indent
      // becomes 1080 + 720 + 0 - 1080 - 360 = 360.
      level->SetFirstIndent(listTab != kRTFNoTab ? ZTStyle->TwipsToUnits(listTab) - newLeft
                                                 : newMarker + oldLeft + oldFirst - newLeft - oldMarker);
    }
    rtfLevel->FIndentsUpdated = true;
  }
  // A level that gives no font size takes it, with the colour, from the text at its first marker.
  if (!rtfLevel->FFontSizeDefined) {
    AddMissingLevels(listStyle, *list);
    if (TZTListLevel* level = styleLevel(); ours && level) {
      const TZTRTFCharProperties& cp = *Reader->RTFState().FCharProps;
      TZTMarkerFont& font = *level->Font();
      font.SetSize(cp.FSize);
      platform::TFontStyles style = font.Style();
      // The text's styles are added to the level's own, so a bold level stays bold in plain text.
      style.bits |= cp.FStyle.bits;
      font.SetStyle(style);
      font.SetColor(cp.FColor);
      rtfLevel->FFontSize = cp.FSize;
      // Set only when a level was changed, because Level97Matches compares size, style and colour
      // exactly once this is true.
      rtfLevel->FFontSizeDefined = true;
    }
  }
}

// ---- Old-style list styles.

Integer TZTRTFReaderProperties::OldStyleListNo(const TZTRTFMarkerProperties& marker) {
  const Integer levelNo = marker.FLevel;
  if (levelNo <= 0 || levelNo > kOldStyleLevels) return -1;
  const TZTRTFFont* font = Reader->FontTable().Items(marker.FFontIndex < 0 ? 0 : marker.FFontIndex);
  if (!font) return -1;
  if (Sheet.LevelToListNo.empty()) Sheet.LevelToListNo.assign(kOldStyleLevels, -1);
  // This is a reference into the table, so that the assignments to it below record the list for
  // the level.
  Integer& mapped = Sheet.LevelToListNo[static_cast<std::size_t>(levelNo - 1)];
  // Levels 1 to 10 keep the list they got first until the table is cleared. Level 11 is matched
  // against the styles again for each paragraph, so its bullets may differ from one to the next.
  if (levelNo <= 10 && mapped >= 0) return mapped;
  const TZTRTFParaProperties& pp = Reader->RTFState().FParaProps;
  const bool bullet = levelNo == 11 || (levelNo == 10 && marker.FListType == rtf_pn_Default);
  const std::string before = MarkerTextToUTF8(marker.FTextBefore, *font);
  const std::string after = MarkerTextToUTF8(marker.FTextAfter, *font);
  TZTListType type;
  std::string format, alternative;
  if (bullet) {
    type = ztlstBullet;
    format = alternative = EscapePercent(before);
  } else {
    type = ListTypeOf(marker.FListType);
    // The format of a numbered level has a place for a number, so a bullet type cannot stand here
    // and becomes decimal.
    if (type == ztlstBullet) type = ztlstDecimal;
    format = EscapePercent(before) + "%s" + EscapePercent(after);
    // Both forms mean the same number: "(" and ")" give "(%s)" and "(%0:s)". An existing style may
    // use either, while a new one gets the first.
    alternative = EscapePercent(before) + "%0:s" + EscapePercent(after);
  }
  const TZTMarkerAlignment alignment = levelNo == 11 ? ztmaLeft : MarkerAlignmentOf(marker.FAlignment);
  const TZTStyleLength L = ZTStyle->TwipsToUnits(pp.FLeftIndentTw), F = ZTStyle->TwipsToUnits(pp.FFirstIndentTw);
  const TZTStyleLength I = ZTStyle->TwipsToUnits(marker.FIndentTw), S = ZTStyle->TwipsToUnits(marker.FSpaceTw);
  // The first indent counts from L. Hanging with F = -360, I = 360 and S = 0 gives max(0, 0) = 0;
  // not hanging with F = 0, I = 360 and S = 0 gives 360.
  const TZTStyleLength first = marker.FHanging ? std::max(S, F + I) : std::max<TZTStyleLength>(0, std::max(I, S) + F);
  // A left-aligned marker starts at L + F, a right-aligned one ends where the text begins, and a
  // centred one lies midway. With L = 720, F = -360 and first = 0 these are 360, 720 and 540.
  const TZTStyleLength markerIndent = alignment == ztmaLeft    ? L + F
                                      : alignment == ztmaRight ? first + L
                                                               : (L + F + first + L) / 2;
  const std::string fontName = platform::UTF16ToUTF8(font->Name);
  TZTListInfos& styles = *ZTStyle->ListStyles();
  // An existing style is used again when its first level agrees in all that is compared here;
  // further levels it may have are not looked at.
  for (Integer i = 0; i < styles.Count(); ++i) {
    const TZTListInfo& style = *styles.Items(i);
    if (style.Levels().Count() < 1) continue;
    const TZTListLevel& level = *style.Levels().Items(0);
    const TZTMarkerFont* levelFont = level.FontOrNull();
    if (level.ListType() != type || level.MarkerAlignment() != alignment || level.LeftIndent() != L ||
        level.FirstIndent() != first || level.MarkerIndent() != markerIndent)
      continue;
    // A level without a font of its own is compared as Arial, size 8, plain and in the window text
    // colour.
    const Integer fontSize = levelFont ? levelFont->Size() : 8;
    if (fontSize != marker.FFontSize || (levelFont ? levelFont->Style() : platform::TFontStyles{}) != marker.FFontStyle ||
        (levelFont ? levelFont->Color() : platform::clWindowText) != marker.FColor ||
        !SameNameNoCase(levelFont ? levelFont->Name() : "Arial", fontName))
      continue;
    if (level.FormatString() != format && level.FormatString() != alternative) continue;
    mapped = i;
    return i;
  }
  TZTListInfo& style = *styles.Add();
  style.SetStandard(false);
  TZTListLevel& level = *style.Levels().Add();
  level.SetListType(type);
  level.SetFormatString(format);
  level.SetMarkerAlignment(alignment);
  level.SetLeftIndent(L);
  level.SetFirstIndent(first);
  level.SetMarkerIndent(markerIndent);
  // A start of zero or less becomes 1.
  level.SetStartFrom(std::max<Integer>(marker.FStart, 0) == 0 ? 1 : marker.FStart);
  TZTMarkerFont& levelFont = *level.Font();
  levelFont.SetName(fontName);
  levelFont.SetCharset(RTFDocumentCharset(font->Charset));
  levelFont.SetSize(marker.FFontSize);
  levelFont.SetStyle(marker.FFontStyle);
  levelFont.SetColor(marker.FColor);
  ReportAddedStyle(&style);
  mapped = styles.Count() - 1;
  return mapped;
}

// ---- Word 97 lists.

void TZTRTFReaderProperties::ConvertLevel97(const TZTRTFList97& list, Integer index, TZTListLevel& level) {
  const TZTRTFListLevel97& rtf = *list.Items(index);
  const TZTRTFFont* font = Reader->FontTable().Items(rtf.FFontIndex);
  TZTListType type = ListTypeOf(rtf.FListType);
  // The level text without its length character; its characters 0 to 9 stand for the numbers of
  // those levels.
  const std::u16string textW = rtf.FTextW.size() > 1 ? rtf.FTextW.substr(1) : std::u16string();
  std::u16string text = textW;
  // The Unicode text is preferred. The 8-bit text, also without its first character, is converted
  // from the font's code page when there is no other.
  if (text.empty() && rtf.FText.size() > 1) {
    const Cardinal codePage = font ? font->TextCodePage() : 0;
    text = Reader->AnsiToUnicode(rtf.FText.substr(1), codePage);
  }
  std::string format;
  for (char16_t c : text) {
    // A level character becomes a placeholder with its index, without one for level 0. The
    // characters 0, ".", 1 and "." give "%s.%1:s.".
    if (c <= 9) {
      format += c == 0 ? std::string("%s") : "%" + std::to_string(c) + ":s";
    } else {
      format += EscapePercent(platform::UTF16ToUTF8(std::u16string(1, c)));
    }
  }
  std::u16string formatW;
  if (type == ztlstBullet) {
    format = platform::UTF16ToUTF8(text);
    const std::string name = font ? platform::UTF16ToUTF8(font->Name) : std::string();
    // Symbol fonts keep their characters in a private range from U+F000 on. Taking 0xF000 away
    // leaves the font's own code, so 0xF0B7 becomes 0xB7 and stays an ordinary bullet.
    const bool symbolBullet = text.size() == 1 && ((SameNameNoCase(name, "Symbol") && text[0] >= 0xF0A1 && text[0] <= 0xF0FE) ||
                                                   (SameNameNoCase(name, "Wingdings") && text[0] >= 0xF021 && text[0] <= 0xF0FF));
    if (symbolBullet) {
      format = platform::UTF16ToUTF8(std::u16string(1, static_cast<char16_t>(text[0] - 0xF000)));
    } else if (!textW.empty()) {
      // Another bullet with Unicode text is kept in the wide format string, and the narrow one is
      // emptied. A bullet known from its 8-bit text alone stays in the narrow one.
      type = ztlstUnicodeBullet;
      formatW = textW;
      format.clear();
    }
  }
  level.SetListType(type);
  level.SetFormatString(format);
  level.SetFormatStringW(formatW);
  level.SetMarkerAlignment(MarkerAlignmentOf(rtf.FAlignment));
  level.SetMarkerFollow(MarkerFollowOf(rtf.FFollow));
  TZTMarkerFont& levelFont = *level.Font();
  // If the font table has no such font, the level's font keeps the name and character set it has.
  if (font) {
    levelFont.SetName(platform::UTF16ToUTF8(font->Name));
    levelFont.SetCharset(RTFDocumentCharset(font->Charset));
  }
  levelFont.SetStyle(rtf.FFontStyle);
  levelFont.SetColor(rtf.FColor);
  levelFont.SetSize(rtf.FFontSize);
  const TZTStyleLength left = ZTStyle->TwipsToUnits(rtf.FLeftIndentTw);
  level.SetLeftIndent(left);
  // The marker's indent is absolute, while the first indent counts from the left one. Left 720,
  // first -360 and a tab at 720 give a marker at 360 and a first indent of 0.
  level.SetMarkerIndent(left + ZTStyle->TwipsToUnits(rtf.FFirstIndentTw));
  level.SetFirstIndent(rtf.FTabPosTw != kRTFNoTab ? ZTStyle->TwipsToUnits(rtf.FTabPosTw) - left : 0);
  level.SetStartFrom(rtf.FStart);
  TZTListLevelOptions options = level.Options();
  if (rtf.FNoRestart) options.Exclude(ztloLevelReset);
  if (rtf.FLegal) options.Include(ztloLegalStyleNumbering);
  level.SetOptions(options);
}

bool TZTRTFReaderProperties::Level97Matches(const TZTRTFList97& list, Integer index, const TZTListLevel& level) {
  // The RTF level is converted to a temporary one and compared with the style's, so matching
  // follows the same rules as making a new style.
  TZTListLevel converted;
  ConvertLevel97(list, index, converted);
  const TZTRTFListLevel97& rtf = *list.Items(index);
  const TZTMarkerFont* a = level.FontOrNull();
  const TZTMarkerFont* b = converted.FontOrNull();
  const auto fontSize = [](const TZTMarkerFont* f) { return f ? f->Size() : 8; };
  const auto fontName = [](const TZTMarkerFont* f) { return f ? f->Name() : std::string("Arial"); };
  const platform::TFontStyles styleA = a ? a->Style() : platform::TFontStyles{};
  const platform::TFontStyles styleB = b ? b->Style() : platform::TFontStyles{};
  const platform::TColor colorA = a ? a->Color() : platform::clWindowText;
  const platform::TColor colorB = b ? b->Color() : platform::clWindowText;
  // A level that states no size takes the text's size and colour and adds the text's font style
  // to its own, so a style made from it earlier matches with any of those.
  if (rtf.FFontSizeDefined) {
    if (fontSize(a) != fontSize(b) || styleA != styleB || colorA != colorB) return false;
  } else if ((styleA.bits & styleB.bits) != styleB.bits) {
    return false;
  }
  if (level.ListType() != converted.ListType() || level.StartFrom() != converted.StartFrom() ||
      level.MarkerAlignment() != converted.MarkerAlignment() || level.MarkerFollow() != converted.MarkerFollow() ||
      level.LeftIndent() != converted.LeftIndent() || level.MarkerIndent() != converted.MarkerIndent() ||
      level.FirstIndent() != converted.FirstIndent() ||
      level.Options().Contains(ztloLevelReset) != converted.Options().Contains(ztloLevelReset) ||
      level.Options().Contains(ztloLegalStyleNumbering) != converted.Options().Contains(ztloLegalStyleNumbering) ||
      !SameNameNoCase(fontName(a), fontName(b)))
    return false;
  // ConvertLevel97 leaves the narrow format of such a bullet empty, so the wide one has to be
  // compared.
  if (converted.ListType() == ztlstUnicodeBullet) return level.FormatStringW() == converted.FormatStringW();
  if (level.FormatString() == converted.FormatString()) return true;
  // The other form of the same format: "%s" for the first level's number is "%0:s".
  std::string alternative = converted.FormatString();
  // The search goes on 4 characters further, past the "%0:s" just put in. "%s.%1:s." becomes
  // "%0:s.%1:s.", as the other placeholders do not contain "%s".
  for (std::size_t at = alternative.find("%s"); at != std::string::npos; at = alternative.find("%s", at + 4))
    alternative.replace(at, 2, "%0:s");
  return level.FormatString() == alternative;
}

void TZTRTFReaderProperties::AddMissingLevels(TZTListInfo& listStyle, const TZTRTFList97& list) {
  // Starts at the first level the style lacks, so existing levels are not touched and a style with
  // enough levels stays as it is.
  for (Integer i = listStyle.Levels().Count(); i < list.Count(); ++i) ConvertLevel97(list, i, *listStyle.Levels().Add());
}

// Gives each list of the RTF table a list style, an existing one if its levels match, else a new
// one, and records the style's index under the list's index for InsertMarker.
void TZTRTFReaderProperties::BuildWord97Lists() {
  Sheet.ListTableMapBuilt = true;
  TZTListInfos& styles = *ZTStyle->ListStyles();
  // Counted before any style is added, because FinishMarker uses it to tell the document's own
  // styles from the added ones.
  Sheet.ListStylesCountBefore = styles.Count();
  const TZTRTFListTable97& table = Reader->ListTable();
  Sheet.ListTableMap97.assign(static_cast<std::size_t>(table.Count()), -1);
  // Covers the styles that were there before, and not those added in the loop. Two equal lists in
  // the table therefore get two styles, unless the document has matches for them.
  std::vector<bool> used(static_cast<std::size_t>(styles.Count()), false);
  for (Integer l = 0; l < table.Count(); ++l) {
    const TZTRTFList97& list = *table.Items(l);
    Integer found = -1;
    for (Integer s = 0; s < static_cast<Integer>(used.size()) && found < 0; ++s) {
      if (used[static_cast<std::size_t>(s)]) continue;
      const TZTListInfo& style = *styles.Items(s);
      // A style may have more levels than the list, and those beyond the list are not compared;
      // one with fewer levels cannot match.
      if (style.Levels().Count() < list.Count()) continue;
      bool match = true;
      for (Integer i = 0; i < list.Count() && match; ++i) match = Level97Matches(list, i, *style.Levels().Items(i));
      if (match) found = s;
    }
    if (found < 0) {
      TZTListInfo& style = *styles.Add();
      style.SetStandard(false);
      for (Integer i = 0; i < list.Count(); ++i) ConvertLevel97(list, i, *style.Levels().Add());
      ReportAddedStyle(&style);
      found = styles.Count() - 1;
    } else {
      // A style taken by one list is not offered to the next, so that two lists do not run on in
      // one numbering.
      used[static_cast<std::size_t>(found)] = true;
    }
    Sheet.ListTableMap97[static_cast<std::size_t>(l)] = found;
  }
}

}  // namespace zt
