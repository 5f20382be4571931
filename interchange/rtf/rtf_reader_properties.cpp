// What the property words change, by the destination they arrive in.
#include <algorithm>
#include <cstdlib>

#include "interchange/rtf/rtf_reader.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

using platform::fsBold;
using platform::fsItalic;
using platform::fsStrikeOut;
using platform::fsUnderline;
using platform::TFontStyle;
using platform::TFontStyles;

// The highlight palette, numbers 1 to 16.
constexpr TColor kHighlightColors[16] = {
    platform::clBlack,  platform::clBlue,   platform::clAqua,   platform::clLime,
    platform::clFuchsia, platform::clRed,   platform::clYellow, platform::clWhite,
    platform::clNavy,   platform::clTeal,   platform::clGreen,  platform::clPurple,
    platform::clMaroon, platform::clOlive,  platform::clGray,   platform::clSilver,
};

// Even counts are exact, as 24 half-points give 12 points. An odd count such as 21 gives 10.5 and
// is rounded to a whole point.
Integer HalfPointsToPoints(Integer halfPoints) { return static_cast<Integer>(platform::Round(halfPoints / 2.0L)); }

// Takes a 64-bit value so that the caller's arithmetic cannot overflow before the clamp:
// 2147483647 + 1 comes back as 2147483647.
Integer Saturate(platform::Int64 value) {
  return static_cast<Integer>(std::clamp<platform::Int64>(value, INT32_MIN, INT32_MAX));
}

// Pixels of the family's private width words to twips; 0 and negative percentages stay as they are.
Integer PixelWidthToTwips(Integer value) { return value < 1 ? value : Saturate(static_cast<platform::Int64>(value) * 15); }

void SetStyle(TFontStyles& styles, TFontStyle style, bool on) {
  if (on) {
    styles.Include(style);
  } else {
    styles.Exclude(style);
  }
}

// The parameter of a length word within ±kRTFMaxLengthTw (the pixels of the family's own width
// words within the pixels of that many twips); other words keep theirs.
Integer BoundedParameter(Integer idx, Integer param) {
  switch (idx) {
    case ipropCharSpacing: case ipropUp: case ipropDown: case ipropFontSize: case ipropPNFontSize:
    case ipropLineSpacing: case ipropLeftIndent: case ipropRightIndent: case ipropFirstIndent:
    case ipropSpaceBefore: case ipropSpaceAfter: case ipropListTab: case ipropTabPos:
    case ipropBorderWidth: case ipropBorderSpace:
    case ipropPageNumberX: case ipropPageNumberY: case ipropHeaderY: case ipropFooterY:
    case ipropPaperWidth: case ipropPaperHeight:
    case ipropMarginLeft: case ipropMarginRight: case ipropMarginTop: case ipropMarginBottom:
    case ipropSectPaperWidth: case ipropSectPaperHeight:
    case ipropSectMarginLeft: case ipropSectMarginRight: case ipropSectMarginTop: case ipropSectMarginBottom:
    case ipropRowGap: case ipropRowLeft: case ipropRowHeight:
    case ipropRowPaddingLeft: case ipropRowPaddingTop: case ipropRowPaddingRight: case ipropRowPaddingBottom:
    case ipropRowSpacingLeft: case ipropRowSpacingTop: case ipropRowSpacingRight: case ipropRowSpacingBottom:
    case ipropRowWidth: case ipropCellWidth: case ipropCellRight:
    case ipropZCellWidthTw: case ipropZCellHeightTw: case ipropZTableWidthTw:
    case ipropPNIndent: case ipropPNSpace: case ipropLevelIndent: case ipropLevelSpace:
    case ipropPicWGoal: case ipropPicHGoal: case ipropObjW: case ipropObjH:
      // The bound is the same on both sides, so code that later negates a length or takes its
      // absolute value cannot overflow.
      return std::clamp(param, -kRTFMaxLengthTw, kRTFMaxLengthTw);
    case ipropZCellWidth: case ipropZCellHeight: case ipropZTableWidth:
      // A pixel counts as 15 twips here, so dividing the bound by 15 keeps the later product
      // within the same limit as the twip words.
      return std::clamp(param, -kRTFMaxLengthTw / 15, kRTFMaxLengthTw / 15);
    default:
      return param;
  }
}

// `trftsWidth` and `clftsWidth`: 2 is a percentage in fiftieths (the width is kept negated), 3
// twips, anything else an automatic width.
void ApplyWidthUnit(Integer unit, bool& invertWidth, Integer& width) {
  // The unit may come before or after the width. After a width of 2500, unit 2 turns it into
  // -2500, which means 50 percent; before it, invertWidth makes the caller negate the width when
  // it arrives. Testing invertWidth first keeps a repeated unit from turning the sign back.
  if (unit == 2) {
    if (!invertWidth) width = -width;
    invertWidth = true;
  } else if (unit != 3) {
    width = 0;
  }
}

}  // namespace

// Returns false and leaves color unset for an index outside the table, so callers must use it only
// after true. For a background the automatic colour means no fill, and kRTFNoColor is returned in
// its place.
bool TZTRTFReader::ColorFromTable(Integer index, bool background, TColor& color) const {
  if (!FColorTable.IsValidIndex(index)) return false;
  color = FColorTable.Items(index);
  if (background && color == kRTFAutoColor) color = kRTFNoColor;
  return true;
}

// Fonts are stored by their index in the table, not by the number the document gives them. The
// current default font number goes along with the lookup.
Integer TZTRTFReader::FontIndexOfNumber(Integer number) const {
  return FFontTable.GetFontIndex(number, FRTFState->DefFontNumber);
}

// Sends a property word first by destination and then by the word itself. Destinations with
// properties of their own handle the word and return, so the same word can mean different things:
// a font size in a list level changes the level, not the text. Only the remaining destinations
// reach the second switch, where words that act at once, such as breaks and cell ends, come before
// those that only change formatting.
TZTRTFErrorCode TZTRTFReader::ChangeProperty(Integer idx, Integer param) {
  TZTRTFReaderState& state = *FRTFState;
  // Bounding the parameter here covers every handler below, so they can store lengths without
  // checks of their own.
  param = BoundedParameter(idx, param);
  switch (state.rds) {
    case rdsSkip:
    case rdsUpr:
    // A shape's own words (position, wrapping, properties) are not read.
    case rdsShape:
    case rdsShapePropName:
    case rdsShapePicture:
      return rtf_ec_OK;
    case rdsColorTable:
      // The number is the channel's bit offset in the colour: red in the lowest byte, green at 8
      // and blue at 16.
      if (idx == ipropRed) FColorTable.SetLastChannel(0, param);
      if (idx == ipropGreen) FColorTable.SetLastChannel(8, param);
      if (idx == ipropBlue) FColorTable.SetLastChannel(16, param);
      return rtf_ec_OK;
    case rdsStyleSheetEntry:
      ChangeStyleEntryProperty(idx, param);
      return rtf_ec_OK;
    case rdsPict:
      ChangePictureProperty(idx, param);
      return rtf_ec_OK;
    case rdsObject:
      // The record exists only while an object is being read for a handler, so the words are
      // dropped without one.
      if (FObject) {
        if (idx == ipropObjType) FObject->FType = static_cast<TZTRTFObjectType>(param);
        if (idx == ipropObjW) FObject->FWidthTw = param;
        if (idx == ipropObjH) FObject->FHeightTw = param;
      }
      return rtf_ec_OK;
    case rdsPN:
      // The marker may already have been handed to the paragraph or never created, so it is tested
      // first.
      if (FMarkerProps) ChangeMarkerProperty(*FMarkerProps, idx, param);
      return rtf_ec_OK;
    case rdsPNSecLvl:
      // A section level outside 1..11 has no defaults to change.
      if (TZTRTFMarkerProperties* marker = state.FSectProps.DefMarker(FCurPNSecLvl)) {
        ChangeMarkerProperty(*marker, idx, param);
      }
      return rtf_ec_OK;
    case rdsList:
      ChangeListProperty(idx, param);
      return rtf_ec_OK;
    case rdsListLevel:
      ChangeListLevelProperty(idx, param);
      return rtf_ec_OK;
    case rdsLO:
    case rdsLOLevel:
      ChangeOverrideProperty(idx, param);
      return rtf_ec_OK;
    default:
      break;
  }
  switch (idx) {
    case ipropUnicode:
      return UnicodeChar(param);
    case ipropUnicodeCount:
      // Tells how many fallback characters follow each Unicode character. It is kept with the
      // character properties, so it ends with the group like they do.
      state.FCharProps->FSkipAnsiCount = param;
      return rtf_ec_OK;
    case ipropHidden:
      return SetHidden(param != 0);
    case ipropPage:
      return PageBreak();
    case ipropSectionEnd:
      return SectionEnd();
    case ipropNoteCharacter:
      return NoteCharacter();
    case ipropEndNote:
      // A note in an endnote's text is that endnote's footnote, whatever it says.
      if (state.FInNote && !state.FInEndnoteFootnote && FOpenNoteCount > 0) {
        // The mark is set on the innermost open note. StartFootnote reads it to decide whether a
        // further note may open inside this one, so the word has to come before that note.
        FOpenNotes[FOpenNoteCount - 1].Endnote = true;
        if (OnNote) OnNote(this, rtf_ne_EndNote, Position);
      }
      return rtf_ec_OK;
    case ipropRowEnd:
      return RowEnd();
    case ipropCellEnd:
      return CellEnd();
    case ipropPNSecLvl:
      // The word also switches the destination, so the marker words after it change this level's
      // defaults until the group ends. RestoreGroupState then carries the defaults out of the
      // group.
      FCurPNSecLvl = param;
      state.rds = rdsPNSecLvl;
      return rtf_ec_OK;
    case ipropAnsiCodePage:
      // `ansicpg`, or the old character set words (`mac`, `pc`, `pca`) with their code pages.
      FCodePage = static_cast<Cardinal>(param);
      FDocCharset = platform::CodePageToCharset(FCodePage);
      // A Mac code page has no Windows character set: fonts that declare none are in its Mac one.
      if (FDocCharset == platform::DEFAULT_CHARSET) {
        if (const Byte mac = platform::CodePageToMacCharset(FCodePage); mac != platform::DEFAULT_CHARSET)
          FDocCharset = mac;
      }
      return rtf_ec_OK;
    case ipropFontFamily:
    case ipropFontCharset:
    case ipropFontCodePage:
      // These words describe a font and mean nothing outside the font table, where they are
      // dropped.
      if (state.rds == rdsFontTable) ChangeFontTableProperty(idx, param);
      return rtf_ec_OK;
    default:
      ChangeMainProperty(idx, param);
      return rtf_ec_OK;
  }
}

// Chooses the handler by range and so depends on the order of the iprop constants: character,
// paragraph, border, document and then row words. A new constant has to be placed inside the span
// of its handler, or it ends up in the wrong one. Words after ipropZTableWidthTw are ignored.
void TZTRTFReader::ChangeMainProperty(Integer idx, Integer param) {
  if (idx <= ipropHidden) {
    ChangeCharProperty(idx, param);
  } else if (idx <= ipropPNSecLvl) {
    ChangeParaProperty(idx, param);
  } else if (idx <= ipropBorderSpace) {
    ChangeBorderProperty(idx, param);
  } else if (idx <= ipropEndNote) {
    ChangeDocProperty(idx, param);
  } else if (idx <= ipropZTableWidthTw) {
    ChangeRowProperty(idx, param);
  }
}

// Changes the character properties of the current group. Colour words with an index outside the
// table change nothing, so the earlier colour stays.
void TZTRTFReader::ChangeCharProperty(Integer idx, Integer param) {
  TZTRTFReaderState& state = *FRTFState;
  TZTRTFCharProperties& cp = *state.FCharProps;
  TColor color;
  switch (idx) {
    case ipropBold: SetStyle(cp.FStyle, fsBold, param != 0); break;
    case ipropItalic: SetStyle(cp.FStyle, fsItalic, param != 0); break;
    case ipropStrike: SetStyle(cp.FStyle, fsStrikeOut, param != 0); break;
    case ipropUnderline:
      SetStyle(cp.FStyle, fsUnderline, param != 0);
      // The plain underline word also resets the kind, so a wavy or double line set earlier does
      // not come back with it.
      cp.FUnderlineType = rtf_ul_Normal;
      break;
    case ipropUnderlineType:
      // Zero switches the underline off and keeps the kind. A number outside the known kinds still
      // switches it on, with the kind that was set before.
      SetStyle(cp.FStyle, fsUnderline, param != 0);
      if (param > 0 && param <= rtf_ul_ThickDashDotDotted) cp.FUnderlineType = static_cast<TZTRTFUnderlineType>(param);
      break;
    case ipropUnderlineColor:
      if (ColorFromTable(param, false, color)) cp.FUnderlineColor = color;
      break;
    case ipropCharBiDi: cp.FBiDiMode = static_cast<TZTRTFBiDiMode>(param); break;
    case ipropCharScaleX: cp.FCharScaleX = param; break;
    case ipropCharSpacing: cp.FCharSpacingTw = param; break;
    case ipropSScript: cp.FSScriptType = static_cast<TZTRTFSScriptType>(param); break;
    case ipropUp: cp.FVShiftPt = param; break;
    // Raising and lowering share one signed field: up 6 stores 6 and down 6 stores -6, and the
    // later word replaces the earlier.
    case ipropDown: cp.FVShiftPt = -param; break;
    case ipropAllCaps:
      if (param != 0) {
        cp.FStyleEx.Include(rtf_fs_AllCaps);
      } else {
        cp.FStyleEx.Exclude(rtf_fs_AllCaps);
      }
      break;
    case ipropFontSize: cp.FSize = HalfPointsToPoints(param); break;
    case ipropColor:
      if (ColorFromTable(param, false, color)) cp.FColor = color;
      break;
    case ipropCharBackColor:
      // A highlight takes precedence over the ordinary background, so this word is ignored while
      // one is set. Highlight 0 lets it through again.
      if (cp.FHighlight <= 0 && ColorFromTable(param, true, color)) cp.FBackColor = color;
      break;
    case ipropHighlight: ApplyHighlight(param); break;
    case ipropLanguage: cp.FLanguage = static_cast<Cardinal>(param); break;
    case ipropDefLanguage: state.FDefLanguage = static_cast<Cardinal>(param); break;
    case ipropFont:
      // The font word selects a font in text, starts a new entry in the font table and sets the
      // last entry's font in the style sheet. In other destinations it is ignored.
      switch (state.rds) {
        case rdsNorm:
        case rdsBmkStart:
        case rdsFldInst:
        case rdsListLevelText:
          cp.FFontIndex = FontIndexOfNumber(param);
          break;
        case rdsFontTable: {
          // The name collected so far belongs to the font before this one.
          FlushFontName();
          TZTRTFFont* font = FFontTable.Add(param);
          // The document's character set and code page are the starting values. A character set
          // word of the font's own replaces them in ChangeFontTableProperty.
          font->Charset = FDocCharset;
          font->DocumentCodePage = FCodePage;
          break;
        }
        case rdsStyleSheet:
          if (TZTRTFStyleSheetEntry* entry = FStyleSheet.Last()) entry->FCharProps->FFontIndex = FontIndexOfNumber(param);
          break;
        default:
          break;
      }
      break;
    case ipropDefFont:
      // The default is taken only in the main destination, so a stray word elsewhere cannot change
      // it.
      if (state.rds == rdsNorm) state.DefFontNumber = param;
      break;
    case ipropPlain: {
      // An index of -1 means the default font has not been looked up yet. It is looked up on the
      // first reset and not when its number is read, because the font table usually follows that
      // word in the header.
      if (state.DefFontIndex == -1) state.DefFontIndex = FontIndexOfNumber(state.DefFontNumber);
      // The fallback count says how to read the characters and is not formatting, so the reset
      // must not lose it. If it did, the wrong number of fallback characters would be skipped
      // after the next Unicode character.
      const Integer skipAnsiCount = cp.FSkipAnsiCount;
      cp.Reset(state.FDefLanguage, state.DefFontIndex);
      cp.FSkipAnsiCount = skipAnsiCount;
      break;
    }
    default:
      break;
  }
}

// The number is stored in every mode, even when highlights are ignored, because the background
// word looks at it. Only the colour depends on ConvertHighlight.
void TZTRTFReader::ApplyHighlight(Integer number) {
  TZTRTFCharProperties& cp = *FRTFState->FCharProps;
  cp.FHighlight = number;
  switch (ConvertHighlight) {
    case rtf_hl_FixedColors:
      // Numbers start at 1 and the array at 0, so 7 reads element 6, yellow. Zero and numbers
      // above 16 remove the background.
      cp.FBackColor = number >= 1 && number <= 16 ? kHighlightColors[number - 1] : kRTFNoColor;
      break;
    case rtf_hl_ColorTable: {
      TColor color;
      // In this mode the number is an index into the document's own colour table. An index outside
      // it leaves the earlier background.
      if (ColorFromTable(number, true, color)) cp.FBackColor = color;
      break;
    }
    case rtf_hl_Ignore:
      break;
  }
}

// Changes the paragraph properties of the current group. Most words simply replace a value, but
// tabs are collected over several words and the table words affect each other.
void TZTRTFReader::ChangeParaProperty(Integer idx, Integer param) {
  TZTRTFParaProperties& pp = FRTFState->FParaProps;
  TColor color;
  switch (idx) {
    case ipropParD: pp.Reset(); break;
    case ipropLineSpacing:
      pp.FLineSpacing = param;
      // A new spacing is taken as a plain one until the multiple word follows it, so that word has
      // to come second. This keeps a multiple from an earlier paragraph from applying to the new
      // value.
      pp.FLineSpacingMulti = false;
      break;
    case ipropLineSpacingMulti: pp.FLineSpacingMulti = param != 0; break;
    case ipropLeftIndent: pp.FLeftIndentTw = param; break;
    case ipropRightIndent: pp.FRightIndentTw = param; break;
    case ipropFirstIndent: pp.FFirstIndentTw = param; break;
    case ipropSpaceBefore: pp.FSpaceBeforeTw = param; break;
    case ipropSpaceAfter: pp.FSpaceAfterTw = param; break;
    case ipropAlignment:
      pp.FAlignment = static_cast<TZTRTFAlignment>(param);
      // Records that the alignment was stated, so a stated left alignment can be told from one
      // that is merely the default.
      pp.FAlignmentGiven = true;
      break;
    case ipropParaBiDi: pp.FBiDiMode = static_cast<TZTRTFBiDiMode>(param); break;
    // Levels are stored one higher than in the document, so 0 becomes 1. The sum is made in 64
    // bits because the parameter is not bounded and may be the largest integer.
    case ipropOutlineLevel: pp.FOutlineLevel = Saturate(static_cast<platform::Int64>(param) + 1); break;
    case ipropKeep: pp.FKeepLinesTogether = true; break;
    case ipropKeepNext: pp.FKeepWithNext = true; break;
    case ipropPageBreakBefore: pp.FPageBreakBefore = param != 0; break;
    case ipropParaBackColor:
      if (ColorFromTable(param, true, color)) pp.FColor = color;
      break;
    case ipropParaPatternColor:
      if (ColorFromTable(param, false, color)) pp.ForeColor = color;
      break;
    case ipropParaShading: pp.Shading = param; break;
    // The alignment and leader words come before the position in RTF. They are kept in a pending
    // tab, which the position word completes and adds; a pending tab without a position is not
    // added here.
    case ipropTabAlign: pp.PendingTab().FAlign = static_cast<TZTRTFTabAlign>(param); break;
    case ipropTabLeader: pp.PendingTab().FLeader = static_cast<TZTRTFTabLeader>(param); break;
    case ipropListTab: pp.PendingTab().FIsListTab = true; break;
    case ipropTabPos:
      pp.PendingTab().FPositionTW = param;
      pp.AddPendingTab();
      break;
    case ipropInTable:
      pp.FInTable = true;
      // Level 1 is only filled in when no level is set, so a nesting level of 2 given before this
      // word is kept.
      if (pp.FNestingLevel == 0) pp.FNestingLevel = 1;
      break;
    case ipropNestingLevel:
      // The level is held within 0 and the deepest nesting supported. Level 0 leaves FInTable as
      // it is; a positive level also puts the paragraph in a table.
      pp.FNestingLevel = std::clamp<Integer>(param, 0, kRTFMaxTableNesting);
      if (param > 0) pp.FInTable = true;
      break;
    case ipropNoTableEvents: pp.NoTableEv = param != 0; break;
    // Paragraphs name an override by its number, which is turned into an index right here, so the
    // override table has to be read before the text.
    case ipropListOverride: pp.FListOverrideIndex = FListOverrideTable.FindByNumber(param); break;
    case ipropListLevel:
      // A level outside the range is ignored and the earlier one stays, so FListLevel can be used
      // as an index of a list's levels.
      if (param >= 0 && param < kRTFMaxListLevels) pp.FListLevel = param;
      break;
    default:
      break;
  }
}

// Borders are read in two steps. A side word only chooses the target, in FCurrentBorderType and
// the current side, and the type, width and colour words after it change that target. The choice
// stays in force until another side word, so the order of the words matters.
void TZTRTFReader::ChangeBorderProperty(Integer idx, Integer param) {
  TZTRTFReaderState& state = *FRTFState;
  TZTRTFParaProperties& pp = state.FParaProps;
  switch (idx) {
    case ipropCharBorder:
      state.FCurrentBorderType = rtf_bt_Char;
      return;
    case ipropParaBorderSide:
      state.FCurrentBorderType = rtf_bt_Para;
      pp.FCurBorderSide = static_cast<TZTRTFSide>(param);
      // Naming a single side ends the box, so the words that follow change that side alone.
      pp.FCurBorderBox = false;
      return;
    case ipropParaBox:
      state.FCurrentBorderType = rtf_bt_Para;
      pp.FCurBorderBox = true;
      return;
    case ipropRowBorderSide:
      state.FCurrentBorderType = rtf_bt_Row;
      state.RowProps().FCurBorderSide = static_cast<TZTRTFSide>(param);
      return;
    case ipropCellBorderSide:
      state.FCurrentBorderType = rtf_bt_Cell;
      // The side is remembered in the pending cell, as each cell has borders of its own. Without a
      // pending cell only the kind of target changes.
      if (TZTRTFCellProperties* cell = state.RowProps().PendingCell()) cell->FCurBorderSide = static_cast<TZTRTFSide>(param);
      return;
    case ipropInsideBorder:
      state.FCurrentBorderType = rtf_bt_Other;
      return;
    case ipropBorderSpace:
      // A box has no side of its own, so the spacing is written to all four.
      if (pp.FCurBorderBox) {
        for (TZTRTFSide side : {rtf_side_Left, rtf_side_Top, rtf_side_Right, rtf_side_Bottom})
          pp.Border().Side(side).FSpaceTw = param;
      } else {
        pp.Border().Side(pp.FCurBorderSide).FSpaceTw = param;
      }
      return;
    default:
      break;
  }
  // For a box each word is applied four times, once to each side. In the other cases there is one
  // side, or none, and then the word is dropped.
  if (state.FCurrentBorderType == rtf_bt_Para && pp.FCurBorderBox) {
    for (TZTRTFSide side : {rtf_side_Left, rtf_side_Top, rtf_side_Right, rtf_side_Bottom})
      ChangeBorderSide(pp.Border().Side(side), idx, param);
  } else if (TZTRTFBorderSide* side = state.CurrentBorderSide()) {
    ChangeBorderSide(*side, idx, param);
  }
}

void TZTRTFReader::ChangeBorderSide(TZTRTFBorderSide& side, Integer idx, Integer param) {
  TColor color;
  switch (idx) {
    case ipropBorderType:
      // The first type given to a side stays, because a further type word finds it already set.
      // Type none leaves the side open for a later one.
      if (side.FBorderType == rtf_brdr_None) {
        side.FBorderType = static_cast<TZTRTFBorderType>(param);
        // A border without a width would not show, so it gets 10 twips. A width of 15 given before
        // the type is kept, and one given after it replaces the 10.
        if (side.FBorderType != rtf_brdr_None && side.FWidthTw == 0) side.FWidthTw = 10;
      }
      break;
    case ipropBorderWidth: side.FWidthTw = param; break;
    case ipropBorderColor:
      if (ColorFromTable(param, false, color)) side.FColor = color;
      break;
    default:
      break;
  }
}

// Two kinds of properties are changed here. Those of the section are part of the reader's state
// and return to their old values when the group ends; those of the document are in FDocProps,
// outside the state, and keep their values.
void TZTRTFReader::ChangeDocProperty(Integer idx, Integer param) {
  TZTRTFSectionProperties& sp = FRTFState->FSectProps;
  TZTRTFDocProperties& dp = FDocProps;
  switch (idx) {
    case ipropSectD: sp.Reset(); break;
    case ipropColumns: sp.FColumnCount = param; break;
    case ipropPageNumberX: sp.FPageNumberXTw = param; break;
    case ipropPageNumberY: sp.FPageNumberYTw = param; break;
    case ipropHeaderY: sp.FPageSetup.FHeaderYTw = param; break;
    case ipropFooterY: sp.FPageSetup.FFooterYTw = param; break;
    case ipropTitlePage: sp.FPageSetup.FHasTitlePage = param != 0; break;
    case ipropSectionBreak: sp.FSectionBreakType = static_cast<TZTRTFSectionBreakType>(param); break;
    case ipropPageNumberFormat: sp.FPageNumberFormat = static_cast<TZTRTFPageNumberFormat>(param); break;
    case ipropPaperWidth: dp.FPaperWidthTw = param; break;
    case ipropPaperHeight: dp.FPaperHeightTw = param; break;
    case ipropMarginLeft: dp.FLeftMarginTw = param; break;
    case ipropMarginRight: dp.FRightMarginTw = param; break;
    case ipropMarginTop: dp.FTopMarginTw = param; break;
    case ipropMarginBottom: dp.FBottomMarginTw = param; break;
    case ipropSectPaperWidth: sp.FPageSetup.FPaperWidthTw = param; break;
    case ipropSectPaperHeight: sp.FPageSetup.FPaperHeightTw = param; break;
    case ipropSectMarginLeft: sp.FPageSetup.FLeftMarginTw = param; break;
    case ipropSectMarginRight: sp.FPageSetup.FRightMarginTw = param; break;
    case ipropSectMarginTop: sp.FPageSetup.FTopMarginTw = param; break;
    case ipropSectMarginBottom: sp.FPageSetup.FBottomMarginTw = param; break;
    case ipropSectLandscape: sp.FPageSetup.FLandscape = true; break;
    case ipropPageNumberStart: dp.FPageNumberStart = param; break;
    case ipropFacingPages: dp.FFacingPages = true; break;
    case ipropMirrorMargins: dp.FMirrorMargins = true; break;
    case ipropLandscape: dp.FLandscape = true; break;
    case ipropViewScale: dp.FViewScale = param; break;
    case ipropViewZoomKind:
      // Numbers outside the known kinds are ignored, so the cast cannot produce a value outside
      // the enumeration.
      if (param >= rtf_zk_None && param <= rtf_zk_BestFit) dp.FZoomKind = static_cast<TZTRTFZoomKind>(param);
      break;
    // Only 1 means that numbering restarts on each page; any other number clears the flag.
    case ipropFootnoteRestart: dp.FFootnotePageRestart = param == 1; break;
    default:
      break;
  }
}

// Handles the row first and then the cell being described. Cell words collect in a pending cell,
// and the word for the right boundary adds it to the row, so the other words of a cell have to
// come before its boundary.
void TZTRTFReader::ChangeRowProperty(Integer idx, Integer param) {
  if (idx == ipropRowDefaults) {
    // A second definition in one group of nested-row words: the one before is an enclosing row's.
    Integer& defined = FRTFState->FNestedRowDefinitions;
    // After the nested table destination sets the count to 0, the first definition only raises it
    // to 1. The second finds 1 and puts the earlier row aside before the reset below clears it. A
    // negative count means the words are outside such a group, and nothing is put aside.
    if (defined > 0) FRowsAhead.Defer(FRTFState->RowProps());
    if (defined >= 0) ++defined;
  }
  TZTRTFRowProperties& row = FRTFState->RowProps();
  TColor color;
  if (idx >= ipropRowPaddingLeft && idx <= ipropRowSpacingUnitBottom) {
    // These sixteen constants must stay consecutive: four paddings, four padding units, four
    // spacings and four spacing units, with the sides in the same order in each. An offset of 6
    // gives group 1 and side 2, the padding unit of the third side.
    const int group = (idx - ipropRowPaddingLeft) / 4;
    const int side = (idx - ipropRowPaddingLeft) % 4;
    switch (group) {
      case 0: row.FPaddingTw[side] = param; break;
      // Only unit 3, twips, makes the stored value count. Any other unit marks the side as unused
      // and keeps the number.
      case 1: row.FUsePadding[side] = param == 3; break;
      case 2: row.FSpacingTw[side] = param; break;
      default: row.FUseSpacing[side] = param == 3; break;
    }
    return;
  }
  switch (idx) {
    case ipropRowDefaults: row.Reset(); return;
    case ipropLastRow: row.FLastRow = true; return;
    case ipropRowAlignment:
      row.FAlignment = static_cast<TZTRTFAlignment>(param);
      row.FAlignmentDefined = true;
      return;
    case ipropRowGap: row.FGapHTw = param; return;
    case ipropRowLeft: row.FLeftTw = param; return;
    // RTF marks an exact height with a negative number. Only its size is kept, so -400 is stored
    // as 400.
    case ipropRowHeight: row.FHeightTw = std::abs(param); return;
    case ipropRowHeading: row.FHeading = param != 0; return;
    // The sign follows a unit that came earlier; if the unit comes later, ApplyWidthUnit turns the
    // stored width around. Both orders give the same result.
    case ipropRowWidth: row.FBestWidth = row.InvertWidth ? -param : param; return;
    case ipropRowWidthUnit: ApplyWidthUnit(param, row.InvertWidth, row.FBestWidth); return;
    case ipropZTableWidth:
      row.FBestWidth = PixelWidthToTwips(param);
      // Records that the row uses the family's own width words, which the other width words do not
      // set.
      row.ZentrovaSpecial = true;
      return;
    case ipropZTableWidthTw:
      row.FBestWidth = param;
      row.ZentrovaSpecial = true;
      return;
    default:
      break;
  }
  TZTRTFCellProperties* cell = row.PendingCell();
  // Without a pending cell there is nothing to describe, and the remaining words are dropped.
  if (cell == nullptr) return;
  switch (idx) {
    case ipropCellVMerge:
      // Once a cell is the first of a merged group it stays so; a later word for a continued cell
      // does not replace it. The first-cell word itself always applies, and horizontal merging
      // follows the same rule.
      if (param == rtf_cm_First || cell->FVMerge != rtf_cm_First) cell->FVMerge = static_cast<TZTRTFCellMerge>(param);
      break;
    case ipropCellHMerge:
      if (param == rtf_cm_First || cell->FHMerge != rtf_cm_First) cell->FHMerge = static_cast<TZTRTFCellMerge>(param);
      break;
    case ipropCellTextFlow: cell->FTextFlow = static_cast<TZTRTFCellTextFlow>(param); break;
    case ipropCellWidth: cell->FBestWidth = cell->InvertWidth ? -param : param; break;
    case ipropCellWidthUnit: ApplyWidthUnit(param, cell->InvertWidth, cell->FBestWidth); break;
    case ipropCellBackColor:
      if (ColorFromTable(param, true, color)) cell->FColor = color;
      break;
    case ipropCellPatternColor:
      if (ColorFromTable(param, false, color)) cell->ForeColor = color;
      break;
    case ipropCellShading: cell->Shading = param; break;
    case ipropCellVAlign: cell->FVAlign = static_cast<TZTRTFVAlign>(param); break;
    case ipropCellRight:
      cell->FRightBoundaryTw = param;
      // The boundary completes the cell, so the cell words after it belong to the next one.
      row.AddPendingCell();
      break;
    case ipropZCellWidth:
      cell->FBestWidth = PixelWidthToTwips(param);
      row.ZentrovaSpecial = true;
      break;
    case ipropZCellHeight:
      // Unlike the widths, a height is never a percentage, so negative values are scaled too: -20
      // pixels become -300 twips, while a width of -20 stays as it is.
      cell->BestHeightTw = Saturate(static_cast<platform::Int64>(param) * 15);
      row.ZentrovaSpecial = true;
      break;
    case ipropZCellWidthTw:
      cell->FBestWidth = param;
      row.ZentrovaSpecial = true;
      break;
    case ipropZCellHeightTw:
      cell->BestHeightTw = param;
      row.ZentrovaSpecial = true;
      break;
    default:
      break;
  }
}

// Applies to the font that the last font word added. Before the first one there is no font, and
// the words are dropped.
void TZTRTFReader::ChangeFontTableProperty(Integer idx, Integer param) {
  TZTRTFFont* font = FFontTable.Last();
  if (font == nullptr) return;
  if (idx == ipropFontFamily) font->Family = static_cast<TZTRTFFontFamily>(param);
  // Character sets above 255 are Mac ones; negative numbers are no character set either.
  if (idx == ipropFontCharset) {
    font->Charset = param >= 0 && param <= 255 ? static_cast<Byte>(param) : platform::MAC_CHARSET;
    // The font now has a character set of its own, so the document's code page must no longer
    // stand in for it.
    font->DocumentCodePage = 0;
  }
  // Zero stands for no code page of its own, which is also what a negative number is turned into.
  if (idx == ipropFontCodePage) font->CodePage = param > 0 ? static_cast<Cardinal>(param) : 0;
}

// Changes the entry that StartGroupState added when the entry's group opened.
void TZTRTFReader::ChangeStyleEntryProperty(Integer idx, Integer param) {
  TZTRTFStyleSheetEntry* entry = FStyleSheet.Last();
  if (entry == nullptr) return;
  switch (idx) {
    case ipropParaStyle:
    case ipropCharStyle:
    case ipropSectStyle:
      entry->FNumber = param;
      // The three words share one number field and differ only in the kind of style, which is
      // taken from the word itself.
      entry->FStyleType = idx == ipropParaStyle ? rtf_sst_Par : idx == ipropCharStyle ? rtf_sst_Char : rtf_sst_Sect;
      break;
    case ipropBasedOn: entry->FBasedOn = FStyleSheet.GetEntry(param); break;
    case ipropNextStyle: entry->FNext = FStyleSheet.GetEntry(param); break;
    case ipropAdditive: entry->FAdditive = true; break;
    case ipropStyleHidden: entry->FHidden = true; break;
    default: break;
  }
}

// Serves both the marker of a numbering group and the defaults of a section level, depending on
// which one the caller passes. FFixedProperties records which font properties were stated, so a
// bold word with 0 still counts as stated and differs from a marker that says nothing about bold.
void TZTRTFReader::ChangeMarkerProperty(TZTRTFMarkerProperties& marker, Integer idx, Integer param) {
  TColor color;
  switch (idx) {
    case ipropPNLevel: {
      // A level outside the section's 1..11 is no level.
      if (param < 1 || param > kRTFSectionMarkerLevels) break;
      const TZTRTFMarkerProperties* defaults = FRTFState->FSectProps.FindDefMarker(param);
      // The level starts from the section's defaults, so the level word should come first; words
      // after it then change the copied values. When the marker is itself that level's defaults,
      // copying it onto itself is left out.
      if (defaults != nullptr && defaults != &marker) marker.AssignMarker(*defaults, true);
      // Set after the copy, so that the level given here is the one that stays.
      marker.FLevel = param;
      break;
    }
    case ipropPNHang: marker.FHanging = param != 0; break;
    case ipropPNType: marker.FListType = static_cast<TZTRTFParaListType>(param); break;
    case ipropPNBold:
      SetStyle(marker.FFontStyle, fsBold, param != 0);
      marker.FFixedProperties.Include(rtfmp_Bold);
      break;
    case ipropPNItalic:
      SetStyle(marker.FFontStyle, fsItalic, param != 0);
      marker.FFixedProperties.Include(rtfmp_Italic);
      break;
    case ipropPNStrike:
      SetStyle(marker.FFontStyle, fsStrikeOut, param != 0);
      marker.FFixedProperties.Include(rtfmp_StrikeOut);
      break;
    case ipropPNUnderline:
      SetStyle(marker.FFontStyle, fsUnderline, param != 0);
      marker.FFixedProperties.Include(rtfmp_Underline);
      break;
    case ipropPNColor:
      // An index outside the table leaves the colour unstated as well as unchanged.
      if (ColorFromTable(param, false, color)) {
        marker.FColor = color;
        marker.FFixedProperties.Include(rtfmp_Color);
      }
      break;
    case ipropPNFont:
      marker.FFontIndex = FontIndexOfNumber(param);
      marker.FFixedProperties.Include(rtfmp_FontIndex);
      break;
    case ipropPNFontSize:
      marker.FFontSize = HalfPointsToPoints(param);
      marker.FFixedProperties.Include(rtfmp_Size);
      break;
    case ipropPNIndent: marker.FIndentTw = param; break;
    case ipropPNSpace: marker.FSpaceTw = param; break;
    case ipropPNAlignment: marker.FAlignment = static_cast<TZTRTFAlignment>(param); break;
    case ipropPNStart: marker.FStart = param; break;
    default: break;
  }
}

// Changes the list added last, the one whose group is being read. The id stored here is what an
// override later uses to find the list.
void TZTRTFReader::ChangeListProperty(Integer idx, Integer param) {
  TZTRTFList97* list = FListTable.Last();
  if (list == nullptr) return;
  if (idx == ipropListId) list->FId = param;
  if (idx == ipropListSimple) list->FSimple = param != 0;
}

// Changes the level added last. Several character and paragraph words are used again here: in a
// level they describe its marker and indents, and the properties of the text stay unchanged.
void TZTRTFReader::ChangeListLevelProperty(Integer idx, Integer param) {
  TZTRTFListLevel97* level = CurrentListLevel();
  if (level == nullptr) return;
  TColor color;
  switch (idx) {
    case ipropLevelStartAt: level->FStart = param; break;
    case ipropLevelNfc:
      // These are RTF's number format codes. Code 0 is decimal, and codes without a type of their
      // own are read as decimal too, so such a list still shows numbers.
      switch (param) {
        case 1: level->FListType = rtf_pn_UpperRoman; break;
        case 2: level->FListType = rtf_pn_LowerRoman; break;
        case 3: level->FListType = rtf_pn_UpperLetter; break;
        case 4: level->FListType = rtf_pn_LowerLetter; break;
        case 23: level->FListType = rtf_pn_Bullet; break;
        default: level->FListType = rtf_pn_Decimal; break;
      }
      break;
    case ipropLevelJc:
      // Codes 1 and 2 are centre and right; anything else is read as left.
      level->FAlignment = param == 1 ? rtf_al_Center : param == 2 ? rtf_al_Right : rtf_al_Left;
      break;
    case ipropLevelOld: level->FOldStyle = param != 0; break;
    case ipropLevelLegal: level->FLegal = param != 0; break;
    case ipropLevelNoRestart: level->FNoRestart = param != 0; break;
    case ipropLevelIndent: level->FIndentTw = param; break;
    case ipropLevelSpace: level->FSpaceTw = param; break;
    case ipropLevelFollow:
      // Codes 1 and 2 are a space and nothing; 0 and unknown codes give a tab after the number.
      level->FFollow = param == 1 ? rtf_lf_Space : param == 2 ? rtf_lf_None : rtf_lf_Tab;
      break;
    case ipropFontSize:
      level->FFontSize = HalfPointsToPoints(param);
      // Tells a stated size from the default, since the size field alone does not show whether the
      // level gave one.
      level->FFontSizeDefined = true;
      break;
    case ipropColor:
      if (ColorFromTable(param, false, color)) level->FColor = color;
      break;
    case ipropFont: level->FFontIndex = FontIndexOfNumber(param); break;
    case ipropAssocFont:
      // The associated font only fills a gap, when no font index has been set. A font word
      // replaces it even if it comes later.
      if (level->FFontIndex < 0) level->FFontIndex = FontIndexOfNumber(param);
      break;
    case ipropBold: SetStyle(level->FFontStyle, fsBold, param != 0); break;
    case ipropItalic: SetStyle(level->FFontStyle, fsItalic, param != 0); break;
    case ipropStrike: SetStyle(level->FFontStyle, fsStrikeOut, param != 0); break;
    case ipropUnderline: SetStyle(level->FFontStyle, fsUnderline, param != 0); break;
    case ipropLeftIndent: level->FLeftIndentTw = param; break;
    case ipropFirstIndent: level->FFirstIndentTw = param; break;
    // A level has a single tab position, so it is stored directly and does not pass through the
    // paragraph's pending tab.
    case ipropTabPos: level->FTabPosTw = param; break;
    default: break;
  }
}

// Serves both an override and the levels inside it, always on the override added last. The start
// words go to its last level and are dropped if there is none.
void TZTRTFReader::ChangeOverrideProperty(Integer idx, Integer param) {
  TZTRTFListOverride97* override = FListOverrideTable.Last();
  if (override == nullptr) return;
  switch (idx) {
    // The list is looked up by id at once, so the list table has to be read before the overrides.
    case ipropListId: override->FListIndex = FListTable.FindListById(param); break;
    case ipropListOverrideCount: override->FOverrideCount = param; break;
    // This is the number paragraphs refer to. ChangeParaProperty looks it up with FindByNumber, so
    // it must be set before any text uses it.
    case ipropListOverride: override->FNumber = param; break;
    case ipropLevelStartAt:
      if (TZTRTFListOverrideLevel97* level = override->Items(override->Count() - 1)) level->FStart = param;
      break;
    case ipropListOverrideStartAt:
      if (TZTRTFListOverrideLevel97* level = override->Items(override->Count() - 1)) level->FUseStart = param != 0;
      break;
    default: break;
  }
}

// FPicture is empty when no handler takes pictures and after the picture was reported, and the
// words are then ignored. The sizes are stored as given, and ReportPicture uses them when the
// group ends.
void TZTRTFReader::ChangePictureProperty(Integer idx, Integer param) {
  if (!FPicture) return;
  TZTRTFPicture& picture = *FPicture;
  switch (idx) {
    case ipropPicW: picture.FPicW = param; break;
    case ipropPicH: picture.FPicH = param; break;
    case ipropPicScaleX: picture.FPicScaleX = param; break;
    case ipropPicScaleY: picture.FPicScaleY = param; break;
    case ipropPicWGoal: picture.FPicWGoalTw = param; break;
    case ipropPicHGoal: picture.FPicHGoalTw = param; break;
    case ipropWBMWidthBytes: picture.FWBMWidthBytes = param; break;
    case ipropWBMBitsPixel: picture.FWBMBitsPixel = param; break;
    case ipropWBMPlanes: picture.FWBMPlanes = param; break;
    case ipropPictType:
      picture.FType = static_cast<TZTRTFPictureType>(param);
      // Room for the bitmap file header that goes before a device-independent bitmap.
      if (picture.FType == rtf_pict_DIB) picture.FData.SetPosition(14);
      break;
    case ipropWMetafile:
      picture.FType = rtf_pict_WMF;
      // Windows mapping modes run from 1 to 8. Modes 2 to 8 are kept, so 8 stays 8, while a
      // missing or unknown mode such as 0 or 9 becomes 1, the text mode.
      picture.FMetafileMapMode = param >= 2 && param <= 8 ? param : 1;
      break;
    case ipropPicBmp: picture.FMetafileWithBitmap = true; break;
    default: break;
  }
}

}  // namespace zt
