// The reader's character handler, text runs, table nesting, notes and page breaks.
#include <algorithm>
#include <exception>
#include <optional>

#include "foundation/text/item_text.h"
#include "interchange/rtf/rtf_reader.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/legacy_charsets.h"

namespace zt {

namespace {

// Decoded picture bytes gather up to this many before they are written out in one go.
constexpr std::size_t kPictureBufferSize = 65536;

// Folds only the letters a to z, so "SYMBOL" matches "Symbol", while accented letters must match
// exactly.
bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    char16_t y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Flush compares this with the font's own TextCodePage to tell whether its bytes must be
// converted.
Cardinal DocumentCodePage(const TZTRTFFont& font) { return CharsetToCodePage(RTFDocumentCharset(font.Charset)); }

// The numbers are resolved first, so two different ones that stand for the same page count as
// equal.
bool SameCodePage(Cardinal a, Cardinal b) { return platform::ResolveCodePage(a) == platform::ResolveCodePage(b); }

// The font's bytes in the code page the document keeps its text in. PC-437 and Mac Roman go
// through tables that give the nearest Windows-1252 characters; the rest through UTF-16, with
// "?" for what that code page lacks.
TZTAnsiString InDocumentCodePage(const TZTRTFFont& font, TZTAnsiString text) {
  const Cardinal codePage = font.TextCodePage();
  if (font.Charset == 254 && codePage == 437) {
    platform::PC437ToWindows1252(text);
  } else if (font.Charset == platform::MAC_CHARSET && codePage == 10000) {
    platform::MacRomanToWindows1252(text);
  } else {
    text = platform::WideToAnsi(platform::AnsiToWide(text, codePage), DocumentCodePage(font));
  }
  return text;
}

}  // namespace

// Sends one byte to whatever the current destination collects. Names and texts are gathered as raw
// bytes and decoded later, since their code page and any Unicode characters among them matter.
// Destinations not listed drop the byte, but it still counts towards binary data.
TZTRTFErrorCode TZTRTFReader::ParseChar(Byte ch) {
  TZTRTFReaderState& state = *FRTFState;
  TZTRTFErrorCode ec = rtf_ec_OK;
  switch (state.rds) {
    case rdsNorm:
      if (ch == 10 || ch == 13) {
        // The marker is refreshed before the break is reported and again after it, the second time
        // only if the report succeeded.
        FireUpdateMarker();
        ec = OutputChar(ch, true, true);
        // Counted once the paragraph's text is reported.
        if (ch == 10 && InMainText(state)) ++FParagraphEnds;
        if (ec == rtf_ec_OK) FireUpdateMarker();
      } else {
        ec = OutputChar(ch, true, true);
      }
      break;
    case rdsFontTable:
      if (ch != ';' && FFontTable.Count() > 0) FTmpString.push_back(static_cast<char>(ch));
      break;
    case rdsColorTable:
      if (ch == ';') FColorTable.Add();
      break;
    case rdsStyleSheetEntry:
      if (ch != ';' && FStyleSheet.Last() != nullptr) FStyleSheet.Last()->FName.push_back(static_cast<char>(ch));
      break;
    case rdsPict:
      if (FPicture) {
        // Binary bytes arrive here one at a time. For hexadecimal data, this byte is just the
        // first: ReadPictureHex goes on reading the input itself.
        if (state.ris == risBin) {
          FPicture->FData.Write(&ch, 1);
        } else {
          ec = ReadPictureHex(ch);
        }
      }
      break;
    case rdsObjData:
      if (FObject) {
        if (state.ris == risBin) {
          FObject->FData.Write(&ch, 1);
        } else {
          ec = ObjectHexDigit(ch);
        }
      }
      break;
    case rdsBmkStart:
    case rdsAuthor:
    case rdsTitle:
    case rdsDocComm:
    case rdsFldInst:
      FTmpString.push_back(static_cast<char>(ch));
      break;
    case rdsPNTextAfter:
      if (FMarkerProps) FMarkerProps->FTextAfter.push_back(static_cast<char>(ch));
      break;
    case rdsPNTextBefore:
      if (FMarkerProps) FMarkerProps->FTextBefore.push_back(static_cast<char>(ch));
      break;
    case rdsShapePropName:
      AddShapePropNameChar(ch);
      break;
    case rdsListName:
      if (FListTable.Last() != nullptr) FListTable.Last()->FName.push_back(static_cast<char>(ch));
      break;
    case rdsListLevelText:
      if (TZTRTFListLevel97* level = CurrentListLevel();
          level != nullptr && level->FText.size() < static_cast<std::size_t>(kRTFMaxLevelTextLength)) {
        // Kept twice: FText holds the raw bytes, while FTmpString waits for FlushCollectedBytes to
        // decode it into FTextW.
        level->FText.push_back(static_cast<char>(ch));
        FTmpString.push_back(static_cast<char>(ch));
      }
      break;
    case rdsListLevelNumbers:
      if (TZTRTFListLevel97* level = CurrentListLevel();
          level != nullptr && level->FNumbers.size() < static_cast<std::size_t>(kRTFMaxLevelTextLength)) {
        level->FNumbers.push_back(static_cast<char>(ch));
      }
      break;
    default:
      break;
  }
  // Counts for every destination, so skipped binary data are measured too. With cbBin at 3, the
  // third byte brings it to 0 and the next byte is read as ordinary input.
  if (state.ris == risBin && --cbBin < 1) state.ris = risNorm;
  return ec;
}

// Adds a byte to the pending run, or ends the run: 13 is a line break, 10 a paragraph end, and 0
// reports what is pending without a break. `Position` says how the next reported run starts, so it
// changes after a flush, not before.
TZTRTFErrorCode TZTRTFReader::OutputChar(Byte ch, bool closeTables, bool checkTables) {
  if (checkTables) CheckTables(closeTables);
  bool reported = false;
  TZTRTFErrorCode ec = rtf_ec_OK;
  // The tab becomes a run of its own: "a", tab, "b" are reported as three runs, the later two
  // continuing the paragraph.
  if (ch == '\t' && TabAsSeparateChar) {
    ec = Flush(0, reported);
    if (reported) Position = rtf_ts_ContinuePara;
    if (ec != rtf_ec_OK) return ec;
    Text = "\t";
    ec = Flush(0, reported);
    if (reported) Position = rtf_ts_ContinuePara;
    return ec;
  }
  if (ch != 0 && ch != 10 && ch != 13) {
    // Pending text is either bytes or wide characters. Wide ones go out before a byte is added, as
    // AddWideChar does the other way round; otherwise their order would be lost.
    if (!TextW.empty()) {
      ec = Flush(0, reported);
      if (reported) Position = rtf_ts_ContinuePara;
      if (ec != rtf_ec_OK) return ec;
    }
    Text.push_back(static_cast<char>(ch));
    return rtf_ec_OK;
  }
  const int breakKind = ch == 0 ? 0 : ch == 13 ? rtf_ts_NewLine : rtf_ts_NewPara;
  ec = Flush(breakKind, reported);
  // A break sets the position even when Flush had nothing to report, so the text after it starts a
  // new line or paragraph.
  if (breakKind != 0) {
    Position = static_cast<TZTRTFPosition>(breakKind);
  } else if (reported) {
    Position = rtf_ts_ContinuePara;
  }
  return ec;
}

// The wide counterpart of ParseChar. Where bytes are already collected for the same destination,
// they are decoded or reported first, so that the character lands after them.
TZTRTFErrorCode TZTRTFReader::AddWideChar(char16_t ch) {
  TZTRTFReaderState& state = *FRTFState;
  switch (state.rds) {
    case rdsNorm:
      CheckTables(true);
      if (OnNewUnicodeText) {
        if (!Text.empty()) {
          TZTRTFErrorCode ec = FlushPending(false, false);
          if (ec != rtf_ec_OK) return ec;
        }
        // A zero character adds nothing, though the bytes before it have been reported by then.
        if (ch != 0) TextW.push_back(ch);
      }
      break;
    case rdsFontTable:
      FlushFontName();
      if (TZTRTFFont* font = FFontTable.Last(); font != nullptr && ch != u';') font->Name.push_back(ch);
      break;
    case rdsBmkStart:
      state.FBmkStartName += AnsiToUnicode(FTmpString, GetCurrentCodePage());
      state.FBmkStartName.push_back(ch);
      FTmpString.clear();
      break;
    case rdsAuthor:
    case rdsTitle:
    case rdsDocComm:
      FlushDocInfo(state.rds);
      DocInfoText(state.rds).push_back(ch);
      break;
    case rdsFldInst:
    case rdsListLevelText:
      FlushCollectedBytes();
      if (state.rds == rdsFldInst) {
        state.AppendFieldCode(std::u16string_view(&ch, 1));
      } else if (TZTRTFListLevel97* level = CurrentListLevel();
                 level != nullptr && level->FTextW.size() < static_cast<std::size_t>(kRTFMaxLevelTextLength)) {
        level->FTextW.push_back(ch);
      }
      break;
    default:
      break;
  }
  return rtf_ec_OK;
}

// The buffer is emptied even when there is no font to take the name, so that its bytes do not run
// into the next one.
void TZTRTFReader::FlushFontName() {
  if (TZTRTFFont* font = FFontTable.Last()) font->Name += AnsiToUnicode(FTmpString, FCodePage);
  FTmpString.clear();
}

// Whatever is neither author nor title gives the comments, so pass one of these three
// destinations.
std::u16string& TZTRTFReader::DocInfoText(TRTFrds rds) {
  return rds == rdsAuthor ? FDocProps.FAuthor : rds == rdsTitle ? FDocProps.FTitle : FDocProps.FComments;
}

void TZTRTFReader::FlushDocInfo(TRTFrds rds) {
  DocInfoText(rds) += AnsiToUnicode(FTmpString, FCodePage);
  FTmpString.clear();
}

// Must run while the destination is still the one that collected the bytes, since `rds` decides
// where they go and the current code page how they are decoded.
void TZTRTFReader::FlushCollectedBytes() {
  if (FTmpString.empty()) return;
  TZTRTFReaderState& state = *FRTFState;
  if (state.rds == rdsFldInst) {
    state.AppendFieldCode(AnsiToUnicode(FTmpString, GetCurrentCodePage()));
  } else if (state.rds == rdsListLevelText) {
    if (TZTRTFListLevel97* level = CurrentListLevel()) {
      level->FTextW += AnsiToUnicode(FTmpString, GetCurrentCodePage());
      // The limit is applied again here: FText counts bytes only, so wide characters already in
      // FTextW can take the sum past it.
      if (level->FTextW.size() > static_cast<std::size_t>(kRTFMaxLevelTextLength)) {
        level->FTextW.resize(kRTFMaxLevelTextLength);
      }
    }
  } else {
    // The bytes belong to another destination and stay in the buffer for it.
    return;
  }
  FTmpString.clear();
}

// Reports the pending run to one handler with the current `Position`, then empties it. The caller
// moves `Position` on, using `reported`, which is true even if the handler throws.
TZTRTFErrorCode TZTRTFReader::Flush(int breakKind, bool& reported) {
  reported = false;
  TZTRTFReaderState& state = *FRTFState;
  if (!TextW.empty() && state.rds == rdsNorm) CheckTables(true);
  // With nothing pending, a break is still reported if no text has gone out since the last one.
  // Two paragraph ends in a row thus give an empty run for the blank paragraph, while an end right
  // after reported text gives none.
  if (!ForceEvenEmptyNewLine && Text.empty() && TextW.empty()) {
    if (Position == rtf_ts_ContinuePara || breakKind == 0) return rtf_ec_OK;
  }
  ForceEvenEmptyNewLine = false;
  state.FParaProps.Finalize();
  reported = true;
  try {
    const TZTRTFFont* font = FFontTable.Items(state.FCharProps->FFontIndex);
    // Bytes in another code page than the one the document keeps the font's text in; text
    // without a font is in the document's code page and kept in the default one.
    const Cardinal textCodePage = font != nullptr ? font->TextCodePage() : FCodePage;
    const bool foreign = !Text.empty() && (font != nullptr ? !SameCodePage(textCodePage, DocumentCodePage(*font))
                                                            : platform::IsValidCodePage(textCodePage) &&
                                                                  !SameCodePage(textCodePage, DefCodePage));
    // Wide text goes to the Unicode handler, and so do bytes in a foreign code page, which loses
    // no characters to the document's page. Other bytes go to OnNewText, converted first if they
    // are foreign.
    if (OnNewUnicodeText && !TextW.empty()) {
      OnNewUnicodeText(this, TextW, Position);
    } else if (OnNewUnicodeText && foreign) {
      OnNewUnicodeText(this, platform::AnsiToWide(Text, textCodePage), Position);
    } else if (OnNewText) {
      if (foreign) {
        Text = font != nullptr ? InDocumentCodePage(*font, Text)
                               : platform::WideToAnsi(platform::AnsiToWide(Text, textCodePage), DefCodePage);
      }
      OnNewText(this, Text, Position);
    }
  } catch (...) {
    // An exception from a handler or a conversion ends here as an error code. The run is dropped
    // so that a later flush does not report it again.
    Text.clear();
    TextW.clear();
    return rtf_ec_Aborted;
  }
  Text.clear();
  TextW.clear();
  return rtf_ec_OK;
}

// Reads on from `first` until a backslash, a brace or the end of input. The half-finished byte is
// kept in PicHexStrt and PicHexVal, not in locals, so a pair split by a control word still joins
// up: "4" stores 0x40, and a later "F" completes 0x4F.
TZTRTFErrorCode TZTRTFReader::ReadPictureHex(Byte first) {
  TZTRTFPicture& picture = *FPicture;
  std::string buffer;
  buffer.reserve(std::min<std::size_t>(kPictureBufferSize, 4096));
  auto writeOut = [&] {
    if (!buffer.empty()) picture.FData.Write(buffer.data(), static_cast<platform::Int64>(buffer.size()));
    buffer.clear();
  };
  Byte ch = first;
  for (;;) {
    const int digit = RTFHexDigit(ch);
    if (ch == '\\' || ch == '{' || ch == '}') {
      // A control word or a group ends the data run and is parsed as usual.
      writeOut();
      UngetChar();
      return rtf_ec_OK;
    }
    // Line ends, spaces and any other stray character in the data are passed over (pushing a
    // plain character back would only bring it here again).
    if (digit >= 0) {
      if (PicHexStrt) {
        PicHexVal = static_cast<Byte>(digit << 4);
      } else {
        buffer.push_back(static_cast<char>(PicHexVal | digit));
        if (buffer.size() >= kPictureBufferSize) writeOut();
      }
      PicHexStrt = !PicHexStrt;
    }
    if (AtEnd()) break;
    // Decode the rest of the block without the pushback path.
    while (InputStringIndex < InputStringLength && !UseLastChar) {
      const Byte c = static_cast<Byte>(InputString[InputStringIndex]);
      const int digit = RTFHexDigit(c);
      // Left unconsumed: GetChar fetches it below, and the outer loop decides whether it ends the
      // data or is passed over.
      if (digit < 0) break;
      ++InputStringIndex;
      if (PicHexStrt) {
        PicHexVal = static_cast<Byte>(digit << 4);
      } else {
        buffer.push_back(static_cast<char>(PicHexVal | digit));
        if (buffer.size() >= kPictureBufferSize) writeOut();
      }
      PicHexStrt = !PicHexStrt;
    }
    if (AtEnd()) break;
    ch = GetChar();
  }
  writeOut();
  return rtf_ec_OK;
}

// Takes one digit per call and pairs digits through the same two fields as pictures. Unlike there,
// a stray character other than a space or tab discards the object.
TZTRTFErrorCode TZTRTFReader::ObjectHexDigit(Byte ch) {
  const int digit = RTFHexDigit(ch);
  if (digit < 0) {
    if (ch == ' ' || ch == '\t') return rtf_ec_OK;
    // Damaged data make no object: it is left out, and its result is read in its place.
    Warn(rtf_warn_InvalidObject, "Object data are not hexadecimal");
    FObject.reset();
    FRTFState->rds = rdsSkip;
    return rtf_ec_OK;
  }
  if (PicHexStrt) {
    PicHexVal = static_cast<Byte>(digit << 4);
  } else {
    const Byte value = static_cast<Byte>(PicHexVal | digit);
    FObject->FData.Write(&value, 1);
  }
  PicHexStrt = !PicHexStrt;
  return rtf_ec_OK;
}

// Delivers the character in the form its destination can take and sets SkipNext, so that the
// alternative written after it is not read as well.
TZTRTFErrorCode TZTRTFReader::UnicodeChar(Integer param) {
  TZTRTFReaderState& state = *FRTFState;
  // The parameter may be negative: -3913 becomes 0xF0B7. Characters beyond 16 bits come as two
  // surrogates, one per call.
  const auto code = static_cast<char16_t>(static_cast<std::uint32_t>(param) & 0xFFFF);
  const Integer count = std::max<Integer>(state.FCharProps->FSkipAnsiCount, 0);
  switch (state.rds) {
    case rdsNorm:
      // SkipNext stays untouched here, so without a Unicode handler the alternative is read
      // instead.
      if (!OnNewUnicodeText) return rtf_ec_OK;
      SkipNext = count;
      return AddWideChar(code);
    case rdsFontTable:
    case rdsBmkStart:
    case rdsAuthor:
    case rdsTitle:
    case rdsDocComm:
    case rdsFldInst:
    case rdsListLevelText:
      SkipNext = count;
      return AddWideChar(code);
    case rdsPNTextAfter:
    case rdsPNTextBefore:
      // Symbol fonts place their characters at 0xF000 plus the byte, so 0xF0B7 goes into the
      // marker as the byte 0xB7.
      if (FMarkerProps && code >= 0xF000 && code <= 0xF0FF) {
        const TZTRTFFont* font = FFontTable.Items(FMarkerProps->FFontIndex);
        if (font != nullptr && EqualsNoCase(font->Name, u"Symbol")) {
          SkipNext = count;
          return ParseChar(static_cast<Byte>(code & 0xFF));
        }
      }
      break;
    default:
      break;
  }
  if (count < 1) return rtf_ec_OK;
  SkipNext = count;
  for (char c : UnicodeToAnsi(TZTUnicodeString(1, code))) {
    TZTRTFErrorCode ec = ParseChar(static_cast<Byte>(c));
    if (ec != rtf_ec_OK) return ec;
  }
  return rtf_ec_OK;
}

// Text already pending belongs to the old state, so it is reported before the flag changes.
TZTRTFErrorCode TZTRTFReader::SetHidden(bool hidden) {
  TZTRTFReaderState& state = *FRTFState;
  if (hidden == state.FCharProps->FHidden) return rtf_ec_OK;
  TZTRTFErrorCode ec = rtf_ec_OK;
  if (state.rds == rdsNorm) {
    // The pending break goes out as an empty hidden run, so that hidden text does not take the
    // visible paragraph's place.
    if (hidden) {
      ForceEvenEmptyNewLine = true;
      if (Text.empty() && TextW.empty()) state.FCharProps->FHidden = true;
    }
    ec = FlushPending(false, true);
    // Cleared here as well, in case no flush consumed it; otherwise a later one would report an
    // empty run.
    ForceEvenEmptyNewLine = false;
  }
  FRTFState->FCharProps->FHidden = hidden;
  return ec;
}

void TZTRTFReader::FireUpdateMarker() {
  if (!OnUpdateMarker) return;
  TZTRTFReaderState& state = *FRTFState;
  if (state.FParaProps.HasMarker()) state.FParaProps.FMarkerProps->UpdateFrom(*state.FCharProps);
  OnUpdateMarker(this);
}

// With no handler, the event counts as processed, so the nesting level still moves.
bool TZTRTFReader::TableEvent(TZTRTFTableEventKind kind) {
  FireUpdateMarker();
  bool processed = true;
  if (OnTable) OnTable(this, kind, processed);
  return processed;
}

// Brings the open tables in line with the paragraph's level, 0 outside a table. Going from 1 to 3
// sends two starts; going back sends two ends, but only if `close` is set and the paragraph allows
// it. A refused end leaves that table and those around it open.
void TZTRTFReader::CheckTables(bool close) {
  const TZTRTFParaProperties& para = FRTFState->FParaProps;
  const Integer level = para.FInTable ? std::clamp<Integer>(para.FNestingLevel, 0, kRTFMaxTableNesting) : 0;
  if (CurrentNestingLevel < level) {
    for (Integer i = CurrentNestingLevel; i < level; ++i) TableEvent(ztf_tbl_TableStart);
    CurrentNestingLevel = level;
  } else if (close && !para.NoTableEv && level < CurrentNestingLevel) {
    while (level < CurrentNestingLevel && TableEvent(ztf_tbl_TableEnd)) --CurrentNestingLevel;
  }
}

void TZTRTFReader::CloseAllTables(TZTRTFTableEventKind kind, bool stopWhenRefused) {
  for (; CurrentNestingLevel > 0; --CurrentNestingLevel) {
    if (!TableEvent(kind) && stopWhenRefused) return;
  }
}

// Tables are opened first, so the text falls inside its cell. The break kind makes an empty cell
// report an empty run, and the next cell's text starts a new paragraph.
TZTRTFErrorCode TZTRTFReader::CellEnd() {
  CheckTables(true);
  bool reported = false;
  TZTRTFErrorCode ec = Flush(rtf_ts_NewLine, reported);
  Position = rtf_ts_NewPara;
  if (ec != rtf_ec_OK) return ec;
  TableEvent(ztf_tbl_CellEnd);
  return rtf_ec_OK;
}

TZTRTFErrorCode TZTRTFReader::RowEnd() {
  TZTRTFReaderState& state = *FRTFState;
  const TZTRTFParaProperties& para = state.FParaProps;
  const Integer level = para.FInTable ? std::clamp<Integer>(para.FNestingLevel, 0, kRTFMaxTableNesting) : 0;
  // A nested row whose group defines nothing takes the definition written ahead for its level.
  std::optional<TZTRTFRowProperties> ahead = FRowsAhead.RowEnds(level);
  if (ahead && state.FNestedRowDefinitions == 0) state.RowProps() = std::move(*ahead);
  // The row is completed before CheckTables and the event, whose handlers may read it.
  state.RowProps().FinishCells();
  CheckTables(true);
  TableEvent(ztf_tbl_RowEnd);
  return rtf_ec_OK;
}

TZTRTFErrorCode TZTRTFReader::NoteCharacter() {
  if (!OnNote) return rtf_ec_OK;
  // The mark is its paragraph's text: a table that paragraph is not in ends before it.
  TZTRTFErrorCode ec = FlushPending(true, true);
  if (ec != rtf_ec_OK) return ec;
  // Flush returns before finalizing when nothing is pending, so it is done here for the note's
  // handler.
  FRTFState->FParaProps.Finalize();
  OnNote(this, rtf_ne_Character, Position);
  Position = rtf_ts_ContinuePara;
  return rtf_ec_OK;
}

TZTRTFErrorCode TZTRTFReader::SectionEnd() {
  // As a paragraph end, `sect` takes an alternative of a Unicode character.
  if (SkipNext > 0) {
    --SkipNext;
    return rtf_ec_OK;
  }
  // Taken before the paragraph end, which empties the pending text and moves `Position`; it holds
  // only during that call.
  FEndingSectionEmpty = Text.empty() && TextW.empty() && Position == rtf_ts_NewPara;
  const TZTRTFErrorCode ec = ParseChar(10);
  FEndingSectionEmpty = false;
  if (ec == rtf_ec_OK && InMainText(*FRTFState)) {
    // ParseChar has just counted this paragraph end: if five came before, the new section starts
    // at 6.
    FSectionStart = FParagraphEnds;
    KeepFirstSectionPage();
  }
  return ec;
}

// Later calls change nothing, so the first section's page stays; until one is kept, PageSetup uses
// the current section's.
void TZTRTFReader::KeepFirstSectionPage() {
  if (!FFirstSectionPage) FFirstSectionPage = FRTFState->FSectProps.FPageSetup;
}

TZTRTFPageSetup TZTRTFReader::PageSetup() const {
  return RTFPageSetup(FDocProps, FFirstSectionPage ? *FFirstSectionPage : FRTFState->FSectProps.FPageSetup);
}

// Text before the break is reported first. Without a handler nothing is flushed, and the run goes
// on across the break.
TZTRTFErrorCode TZTRTFReader::PageBreak() {
  if (!OnRequiredPageBreak) return rtf_ec_OK;
  TZTRTFErrorCode ec = FlushPending(true, true);
  if (ec != rtf_ec_OK) return ec;
  OnRequiredPageBreak(this);
  return rtf_ec_OK;
}

}  // namespace zt
