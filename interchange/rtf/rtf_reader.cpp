// The reader's input, parse loop and control-word dispatch.
#include "interchange/rtf/rtf_reader.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "foundation/device_units.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_settings.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"

namespace zt {

namespace {

constexpr std::size_t kBlockSize = 4096;
constexpr platform::Int64 kProgressThreshold = 20480;
// Control words are at most 32 letters; longer ones are read whole and stay unknown.
constexpr std::size_t kMaxKeywordLength = 32;

bool IsLetter(Byte c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(Byte c) { return c >= '0' && c <= '9'; }

}  // namespace

TZTRTFReader::TZTRTFReader(platform::TComponent* owner)
    : platform::TComponent(owner), FRTFState(std::make_unique<TZTRTFReaderState>()) {}

TZTRTFReader::~TZTRTFReader() = default;

void TZTRTFReader::Clear() {
  FPictureBudget.reset();
  FTmpString.clear();
  FStyleSheet.Clear();
  FFontTable.Clear();
  FColorTable.Clear();
  FListTable.Clear();
  FListOverrideTable.Clear();
  for (std::size_t i = 0; i < SaveCount; ++i) SaveList[i]->ReleaseShared();
  SaveCount = 0;
  FRTFState->Reset();
  FDocProps.Reset();
  Text.clear();
  TextW.clear();
  Position = rtf_ts_NewPara;
  UseLastChar = false;
  FPicture.reset();
  FObject.reset();
  FMarkerProps.reset();
  FCodePage = DefCodePage;
  FDocCharset = platform::DEFAULT_CHARSET;
  SkipNext = 0;
  cGroup = 0;
  TooDeepGroups = 0;
  TooDeepPassOver = 0;
  TooDeepBinBytes = 0;
  for (std::size_t i = 0; i < FTooDeepStateCount; ++i) FTooDeepStates[i].State->ReleaseShared();
  FTooDeepStateCount = 0;
  TooDeepStateChanged = false;
  CurrentNestingLevel = 0;
  FRowsAhead.Clear();
  FOpenNoteCount = 0;
  HeaderFooterResumePosition = rtf_ts_NewPara;
  FCurPNSecLvl = 0;
  // A reused reader reads the headers and footers of its next file too.
  FHFRead.fill(false);
  ForceEvenEmptyNewLine = false;
  cbBin = 0;
  PicHexStrt = true;
  fSkipDestIfUnk = false;
  if (PixelsPerInch == 0) PixelsPerInch = ZTPixelsPerInch != 0 ? ZTPixelsPerInch : GetScreenPixelsPerInch();
  ShpPictInserted = false;
  FShapeGave.clear();
  FShapePropName.clear();
  FFirstSectionPage.reset();
  FParagraphEnds = 0;
  FSectionStart = -1;
  ObjectInserted = false;
  FFieldPictureIncluded = false;
  FInvalidFieldPicture.reset();
  FLastPictureError.clear();
}

TZTRTFErrorCode TZTRTFReader::ReadFromFile(const std::string& fileName) {
  std::unique_ptr<platform::TFileStream> file;
  try {
    file = std::make_unique<platform::TFileStream>(fileName, platform::fmOpenRead | platform::fmShareDenyWrite);
  } catch (const std::exception&) {
    return rtf_ec_FileOpenError;
  }
  return ReadFromStream(*file);
}

TZTRTFErrorCode TZTRTFReader::ReadFromStream(platform::TStream& stream) {
  TZTRTFErrorCode result;
  try {
    Stream = &stream;
    StreamSize = stream.Size();
    Clear();
    InputString.assign(kBlockSize, '\0');
    InputStringLength = kBlockSize;
    InputStringIndex = kBlockSize;
    FCallProgress = StreamSize > kProgressThreshold && OnProgress != nullptr;
    if (FCallProgress) OnProgress(this, ztprtfprStarting, 0);
    result = Parse();
  } catch (...) {
    result = rtf_ec_Exception;
  }
  InputString.clear();
  InputString.shrink_to_fit();
  InputStringLength = InputStringIndex = 0;
  try {
    if (FCallProgress) OnProgress(this, ztprtfprEnding, 0);
  } catch (...) {
    if (result == rtf_ec_OK) result = rtf_ec_Exception;
  }
  Stream = nullptr;
  return result;
}

bool TZTRTFReader::FillBuffer() {
  const platform::Int64 position = Stream->Position();
  if (position >= StreamSize) return false;
  if (FCallProgress) OnProgress(this, ztprtfprRunning, static_cast<Byte>(position * 100 / StreamSize));
  const platform::Int64 wanted = std::min<platform::Int64>(kBlockSize, StreamSize - position);
  const platform::Int64 got = Stream->Read(InputString.data(), wanted);
  if (got <= 0) {
    // The stream ended before its size said.
    StreamSize = position;
    return false;
  }
  InputStringLength = static_cast<std::size_t>(got);
  InputStringIndex = 0;
  return true;
}

TZTRTFErrorCode TZTRTFReader::Parse() {
  while (!AtEnd()) {
    const Byte ch = GetChar();
    if (cGroup < 0) return rtf_ec_StackUnderflow;
    TZTRTFErrorCode ec = rtf_ec_OK;
    TZTRTFReaderState& state = *FRTFState;
    if (TooDeepPassOver > 0) {
      ec = PassOverTooDeep(ch);
    } else if (state.ris == risBin) {
      ec = ParseChar(ch);
    } else if (ch == '\r' || ch == '\n') {
      continue;
    } else if (state.ris == risHex) {
      // (A brace or a backslash here cuts the escape short.)
      state.ris = risNorm;
      ec = ParseHexPair(ch);
    } else if (ch == '\\') {
      ec = ParseKeyword();
    } else if (ch == '{') {
      SkipNext = 0;
      ec = PushGroup();
    } else if (ch == '}') {
      SkipNext = 0;
      ec = PopGroup();
      if (ec == rtf_ec_OK && cGroup == 0) break;
    } else if (state.ris == risNorm) {
      ec = ParseRawByte(ch);
    } else {
      return rtf_ec_Assertion;
    }
    if (ec == rtf_ec_EndOfFile) {
      // A backslash ended the input: what was read ends as at any other early end.
      FinishParsing();
      return ec;
    }
    if (ec != rtf_ec_OK) return ec;
  }
  return FinishParsing();
}

TZTRTFErrorCode TZTRTFReader::ParseRawByte(Byte ch) {
  const std::optional<Byte> trail = ch >= 0x80 ? TakeTrailByte(ch) : std::nullopt;
  if (SkipNext > 0) {
    // A double-byte character is skipped whole, even where the count asks for one byte.
    SkipNext = std::max<Integer>(SkipNext - (trail ? 2 : 1), 0);
    return rtf_ec_OK;
  }
  if (FRTFState->rds == rdsNorm) return ParsePlainRun(ch, trail);
  TZTRTFErrorCode ec = ParseChar(ch);
  if (ec == rtf_ec_OK && trail) ec = ParseChar(*trail);
  return ec;
}

// The run is taken as the character handler would take it byte by byte.
TZTRTFErrorCode TZTRTFReader::ParsePlainRun(Byte first, std::optional<Byte> trail) {
  if (first == 0 || (first == '\t' && TabAsSeparateChar)) return ParseChar(first);
  CheckTables(true);
  if (!TextW.empty()) {
    TZTRTFErrorCode ec = FlushPending(false, false);
    if (ec != rtf_ec_OK) return ec;
  }
  Text.push_back(static_cast<char>(first));
  if (trail) Text.push_back(static_cast<char>(*trail));
  if (UseLastChar) return rtf_ec_OK;
  // The run is found first and taken whole. A double-byte character's pair of bytes is taken
  // together; one whose second byte lies in the next block ends the run, and the byte-by-byte
  // road reads it.
  const auto ends = [this](Byte c) {
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == 0 || (c == '\t' && TabAsSeparateChar);
  };
  const Cardinal codePage = RawBytesCodePage();
  const bool doubleByte = platform::IsDoubleByteCodePage(codePage);
  const auto start = InputStringIndex;
  auto end = start;
  while (end < InputStringLength) {
    const auto c = static_cast<Byte>(InputString[end]);
    if (doubleByte && c >= 0x80 && platform::IsLeadByte(codePage, c)) {
      if (end + 1 >= InputStringLength) break;
      if (platform::IsDoubleBytePair(codePage, c, static_cast<Byte>(InputString[end + 1]))) {
        end += 2;
        continue;
      }
    }
    if (ends(c)) break;
    ++end;
  }
  Text.append(&InputString[start], static_cast<std::size_t>(end - start));
  InputStringIndex = end;
  return rtf_ec_OK;
}

Cardinal TZTRTFReader::RawBytesCodePage() const {
  switch (FRTFState->rds) {
    case rdsFontTable:
    case rdsAuthor:
    case rdsTitle:
    case rdsDocComm: return FCodePage;
    default: return GetCurrentCodePage();
  }
}

std::optional<Byte> TZTRTFReader::TakeTrailByte(Byte lead) {
  // Picture and object data are hex digits, not text.
  const TRTFrds rds = FRTFState->rds;
  if (rds == rdsPict || rds == rdsObjData) return std::nullopt;
  const Cardinal codePage = RawBytesCodePage();
  if (!platform::IsLeadByte(codePage, lead) || AtEnd()) return std::nullopt;
  const Byte trail = GetChar();
  if (platform::IsDoubleBytePair(codePage, lead, trail)) return trail;
  UngetChar();
  return std::nullopt;
}

// `\'` and two hex digits make one byte. An escape cut short is dropped with a warning and the
// character that cut it is read as usual, so that a brace or a word after it keeps its meaning.
TZTRTFErrorCode TZTRTFReader::ParseHexPair(Byte first) {
  const int high = RTFHexDigit(first);
  int low = -1;
  if (high < 0) {
    UngetChar();
  } else if (!AtEnd()) {
    low = RTFHexDigit(GetChar());
    if (low < 0) UngetChar();
  }
  if (low < 0) {
    Warn(rtf_warn_InvalidHex, "An escape without two hex digits");
    return rtf_ec_OK;
  }
  if (SkipNext > 0) {
    --SkipNext;
    return rtf_ec_OK;
  }
  return ParseChar(static_cast<Byte>(high * 16 + low));
}

platform::Int64 TZTRTFReader::RemainingInput() const {
  const platform::Int64 unread = Stream != nullptr ? StreamSize - Stream->Position() : 0;
  return std::max<platform::Int64>(unread, 0) + static_cast<platform::Int64>(InputStringLength - InputStringIndex) +
         (UseLastChar ? 1 : 0);
}

TZTRTFErrorCode TZTRTFReader::ParseKeyword() {
  TZTAnsiString keyword;
  Integer param = 0;
  bool fParam = false;
  const TZTRTFErrorCode ec = ScanKeyword(keyword, param, fParam);
  if (ec != rtf_ec_OK) return ec;
  return TranslateKeyword(keyword, param, fParam);
}

TZTRTFErrorCode TZTRTFReader::ScanKeyword(TZTAnsiString& keyword, Integer& param, bool& fParam) {
  if (AtEnd()) return rtf_ec_EndOfFile;
  Byte ch = GetChar();
  if (!IsLetter(ch)) {
    keyword.assign(1, static_cast<char>(ch));
    return rtf_ec_OK;
  }
  // One letter more than a word may have keeps an over-long word unknown.
  bool ended = false;
  auto next = [&] {
    if (AtEnd()) {
      ended = true;
    } else {
      ch = GetChar();
    }
  };
  while (!ended && IsLetter(ch)) {
    if (keyword.size() <= kMaxKeywordLength) keyword.push_back(static_cast<char>(ch));
    next();
  }
  bool negative = false;
  if (!ended && ch == '-') {
    negative = true;
    next();
  }
  platform::Int64 value = 0;
  bool overflow = false;
  while (!ended && IsDigit(ch)) {
    fParam = true;
    value = value * 10 + (ch - '0');
    if (value > INT32_MAX) {
      overflow = true;
      value = 0;
    }
    next();
  }
  // A number that does not fit counts as 0, as the integer conversion with a default gives.
  param = overflow ? 0 : static_cast<Integer>(value);
  if (negative) param = -param;
  if (!ended && ch != ' ') UngetChar();
  return rtf_ec_OK;
}

TZTRTFErrorCode TZTRTFReader::TranslateKeyword(const TZTAnsiString& keyword, Integer param, bool fParam) {
  if (OnTranslateKeyword) {
    TZTAnsiString text;
    bool doDefault = true;
    OnTranslateKeyword(this, keyword, param, fParam, text, doDefault);
    for (char c : text) {
      TZTRTFErrorCode ec = ParseChar(static_cast<Byte>(c));
      if (ec != rtf_ec_OK) return ec;
    }
    if (!doDefault) return rtf_ec_OK;
  }
  const TZTRTFsymbol* symbol = FindRTFKeyword(keyword);
  if (TooDeepGroups == 0) return DispatchKeyword(symbol, keyword, param, fParam);
  const TZTRTFReaderState& state = *FRTFState;
  const bool changesState = symbol != nullptr
                                ? symbol->Kwd == rtf_kwd_Prop || symbol->Kwd == rtf_kwd_Dest
                                : state.rds == rdsNorm && state.FCharProps->CanParseKeyword(keyword);
  const TZTRTFDestinationMark before = state.DestinationMark();
  const TZTRTFErrorCode ec = DispatchKeyword(symbol, keyword, param, fParam);
  if (ec == rtf_ec_OK) AfterWordTooDeep(before, changesState);
  return ec;
}

TZTRTFErrorCode TZTRTFReader::DispatchKeyword(const TZTRTFsymbol* symbol, const TZTAnsiString& keyword, Integer param,
                                              bool fParam) {
  TZTRTFReaderState& state = *FRTFState;
  if (symbol == nullptr) {
    if (state.rds == rdsNorm && state.FCharProps->CanParseKeyword(keyword)) {
      TZTRTFErrorCode ec = FlushPending(false, true);
      if (ec != rtf_ec_OK) return ec;
      FRTFState->FCharProps->ParseKeyword(keyword, param, fParam);
      return rtf_ec_OK;
    }
    if (fSkipDestIfUnk) state.rds = rdsSkip;
    fSkipDestIfUnk = false;
    return rtf_ec_OK;
  }
  fSkipDestIfUnk = false;
  switch (symbol->Kwd) {
    case rtf_kwd_Char:
      if (SkipNext > 0) {
        --SkipNext;
        return rtf_ec_OK;
      }
      return ParseChar(static_cast<Byte>(symbol->Idx));
    case rtf_kwd_WideChar:
      if (SkipNext > 0) {
        --SkipNext;
        return rtf_ec_OK;
      }
      if (state.rds != rdsNorm || !OnNewUnicodeText) return ParseChar(static_cast<Byte>(symbol->Idx));
      return AddWideChar(static_cast<char16_t>(symbol->DefValue));
    case rtf_kwd_Dest:
      return ChangeDest(symbol->Idx);
    case rtf_kwd_Prop: {
      if (symbol->UseDef || !fParam) param = symbol->DefValue;
      if (state.rds == rdsNorm && (symbol->AffectTo == rtf_af_CharProp || symbol->AffectTo == rtf_af_BothProp)) {
        TZTRTFErrorCode ec = FlushPending(false, true);
        if (ec != rtf_ec_OK) return ec;
      }
      return ChangeProperty(symbol->Idx, param);
    }
    case rtf_kwd_Spec:
      return DispatchSpecial(symbol->Idx, param);
  }
  return rtf_ec_BadTable;
}

TZTRTFErrorCode TZTRTFReader::DispatchSpecial(Integer idx, Integer param) {
  TZTRTFReaderState& state = *FRTFState;
  if ((state.rds == rdsSkip || state.rds == rdsUpr) && idx != ispecBin) return rtf_ec_OK;
  switch (idx) {
    case ispecBin:
      // `bin0` has no bytes: binary input starts only for a positive count. A count beyond the end
      // of the input is damage: taken as it stands, it would swallow the rest of the text.
      if (param > RemainingInput()) {
        Warn(rtf_warn_InvalidBinaryLength, "Binary data longer than the rest of the input");
      } else if (param > 0) {
        state.ris = risBin;
        cbBin = param;
      }
      return rtf_ec_OK;
    case ispecHex:
      state.ris = risHex;
      return rtf_ec_OK;
    case ispecSkipDest:
      fSkipDestIfUnk = true;
      return rtf_ec_OK;
    default:
      return rtf_ec_BadTable;
  }
}

TZTRTFErrorCode TZTRTFReader::FinishParsing() {
  FireUpdateMarker();
  TZTRTFErrorCode ec = rtf_ec_OK;
  if (cGroup < 0) {
    ec = rtf_ec_StackUnderflow;
  } else if (cGroup > 0) {
    ec = rtf_ec_UnmatchedBrace;
    if (KeepAllReadAtEarlyEnd) FinishWithGroupsOpen();
  } else if (!Text.empty() || !TextW.empty()) {
    // Text left outside any group goes out before the tables are ended, so that no table starts
    // after its forced end.
    ec = FlushPending(true, true);
  }
  CloseAllTables(ztf_tbl_TableForcedEnd, false);
  // A note given outside any group never closes; end it so that the tables open around it end too.
  while (FOpenNoteCount > 0) {
    const TZTRTFOpenNote note = FOpenNotes[--FOpenNoteCount];
    if (OnNote) OnNote(this, rtf_ne_End, Position);
    Position = note.ResumePosition;
    CurrentNestingLevel = note.TableLevel;
    CloseAllTables(ztf_tbl_TableForcedEnd, false);
  }
  FRTFState->FInNote = FRTFState->FInEndnoteFootnote = false;
  // The entry that the last ";" started holds no colour; an empty table has none to drop.
  FColorTable.DropLast();
  return ec;
}

// What the closing of the outermost group would give: the document's set-up, then the pending
// text in the formatting of the group it was read in. The early end stays the read's answer.
void TZTRTFReader::FinishWithGroupsOpen() {
  KeepFirstSectionPage();
  if (OnEndParsing) OnEndParsing(this);
  FlushPending(true, true);
}

TZTUnicodeString TZTRTFReader::AnsiToUnicode(const TZTAnsiString& s, Cardinal codePage) const {
  TZTUnicodeString out;
  constexpr Cardinal flags = platform::MB_PRECOMPOSED | platform::MB_USEGLYPHCHARS;
  if (platform::MultiByteToWideEx(codePage, flags, s, out)) return out;
  if (codePage != 0 && platform::MultiByteToWideEx(platform::CP_ACP, flags, s, out)) return out;
  return TZTUnicodeString(s.size(), u'?');
}

TZTAnsiString TZTRTFReader::UnicodeToAnsi(const TZTUnicodeString& s) const {
  std::string out;
  constexpr Cardinal flags =
      platform::WC_COMPOSITECHECK | platform::WC_DISCARDNS | platform::WC_SEPCHARS | platform::WC_DEFAULTCHAR;
  if (platform::WideToMultiByteEx(FCodePage, flags, s, out)) return out;
  if (platform::WideToMultiByteEx(platform::CP_ACP, flags, s, out)) return out;
  return TZTAnsiString(s.size(), '?');
}

Cardinal TZTRTFReader::GetCurrentCodePage() const {
  const TZTRTFFont* font = FFontTable.Items(FRTFState->FCharProps->FFontIndex);
  if (font == nullptr) return FCodePage;
  // A symbol font's bytes are its codes (Wingdings' 0x8C a circled digit, not the 1252 letter
  // at that byte): ISO-8859-1 gives each byte the character of its own number.
  constexpr Cardinal kLatin1 = 28591;
  if (font->Charset == platform::SYMBOL_CHARSET && font->CodePage == 0) return kLatin1;
  return font->TextCodePage();
}

}  // namespace zt
