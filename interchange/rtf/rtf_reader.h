// TZTRTFReader parses an RTF byte stream and reports what it finds through events: runs of 8-bit
// or UTF-16 text with their placement, pictures, embedded objects, table structure, notes,
// headers and footers, bookmarks, page breaks and list markers. It builds no document itself.
//
// It keeps the RTF's own tables (fonts, colours, style sheet, list tables), the document
// properties and a stack of group states: `{` pushes a copy of the current state, `}` restores
// it. What reaches a handler is final: a failure stops the read with a result code and leaves
// what was reported reported.
//
// Everything taken from the input is bounded: the stack of group states holds at most
// kRTFMaxGroupDepth states (deeper groups are read with few states of their own, see
// rtf_reader_deep_groups.cpp), tables nest at most kRTFMaxTableNesting deep, and the tables,
// lists, cells, tab stops and texts the records keep have the bounds their headers give. Bad
// indices (colours, fonts, styles, list levels, section marker levels) are ignored and the read
// goes on.
// So does what cannot be read at all, which OnWarning reports: a damaged picture or object, a
// `\'` escape without its two hex digits, a `bin` length beyond the end of the input and groups
// nested too deep; the text after them is read. A number that does not fit in 32
// bits is 0; lengths (twips, half-points, the pixels of the family's own width words) are kept
// within ±kRTFMaxLengthTw, so that sums of many of them and a hundred times one fit in Integer;
// other numbers are taken as they are, and those who compute with them must not overflow.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interchange/rtf/rtf_doc_tables.h"
#include "interchange/rtf/rtf_keywords.h"
#include "interchange/rtf/rtf_list_props.h"
#include "interchange/rtf/rtf_para_props.h"
#include "interchange/rtf/rtf_pictures.h"
#include "interchange/rtf/rtf_row_props.h"
#include "interchange/rtf/rtf_state.h"
#include "interchange/rtf/rtf_types.h"
#include "platform/classes/component.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/picture_budget.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/streams.h"

namespace zt {

constexpr int kRTFMaxGroupDepth = 1000;
// Groups deeper than kRTFMaxGroupDepth keep at most this many states of their own, and of those at
// most kRTFMaxPlainDeepStates for groups that only change properties: the others are left for
// destinations.
constexpr std::size_t kRTFMaxDeepStates = 64;
constexpr std::size_t kRTFMaxPlainDeepStates = 32;
constexpr Integer kRTFMaxTableNesting = 64;
// Shapes nested deeper (groups of groups of shapes) are passed over.
constexpr Integer kRTFMaxShapeNesting = 64;
// The largest length a word gives, about 290 metres in twips.
constexpr Integer kRTFMaxLengthTw = 1 << 24;

class TZTRTFReader;

using TZTRTFNewTextEvent = std::function<void(TZTRTFReader* sender, const TZTAnsiString& text, TZTRTFPosition position)>;
using TZTRTFNewUnicodeTextEvent =
    std::function<void(TZTRTFReader* sender, const TZTUnicodeString& text, TZTRTFPosition position)>;
// A picture: its record with the data (nullptr for a picture a field brought), its graphic
// (nullptr for kinds the platform cannot show) and, for a field's picture, the file it came
// from. A handler that takes the picture moves the graphic out and sets `inserted` (False on
// entry); a graphic left behind is freed by the reader.
using TZTRTFNewPictureEvent =
    std::function<void(TZTRTFReader* sender, TZTRTFPicture* picture, std::unique_ptr<platform::TGraphic>& graphic,
                       TZTRTFPosition position, const std::string& fileName, bool& inserted)>;
// A picture file named by an INCLUDEPICTURE or IMPORT field: the handler may supply the graphic
// (or flag what it supplies as unusable).
using TZTRTFImportPictureEvent = std::function<void(TZTRTFReader* sender, const std::string& location,
                                                    std::unique_ptr<platform::TGraphic>& graphic, bool& invalid)>;
using TZTRTFNewSeqEvent = std::function<void(TZTRTFReader* sender, TZTRTFPosition position, const std::u16string& seqName,
                                             TZTRTFSeqType numberingType, bool reset, Integer startFrom)>;
using TZTRTFNewObjectEvent =
    std::function<void(TZTRTFReader* sender, TZTRTFObject& object, TZTRTFPosition position, bool& inserted)>;
// `processed` is True on entry.
using TZTRTFTableEvent = std::function<void(TZTRTFReader* sender, TZTRTFTableEventKind whatHappens, bool& processed)>;
using TZTRTFNoteEvent = std::function<void(TZTRTFReader* sender, TZTRTFNoteEventType what, TZTRTFPosition position)>;
// `supported` is False on entry.
using TZTRTFHeaderFooterEvent =
    std::function<void(TZTRTFReader* sender, TZTRTFHeaderFooterType hfType, bool starting, bool& supported)>;
using TZTBookmarkEvent = std::function<void(TZTRTFReader* sender, const std::u16string& bookmarkName)>;
using TZTRTFNotifyEvent = std::function<void(TZTRTFReader* sender)>;
// Called before every control word; the bytes of `text` go to the character handler, and with
// `doDefault` False the word itself is not interpreted.
using TZTRTFTranslateKeywordEvent = std::function<void(TZTRTFReader* sender, const TZTAnsiString& keyword,
                                                       Integer param, bool fParam, TZTAnsiString& text,
                                                       bool& doDefault)>;
using TZTRTFProgressEvent = std::function<void(TZTRTFReader* sender, TZTRTFProgressStage stage, Byte percentDone)>;
// Something of the input the reader left out while reading on, with what is wrong with it: a
// picture whose data make no picture (or a picture group inside another); object data that are
// not hexadecimal (the object's result is read in its place); a `\'` escape without two hex
// digits (the character after it is read as usual); a `bin` length longer than the rest of the
// input (the word is ignored); groups nested deeper than kRTFMaxGroupDepth (their text is read
// all the same); a picture whose pixels would take the document's pictures past
// PictureMemoryBudget (offered without a graphic, as a picture that makes no picture is).
enum TZTRTFWarning {
  rtf_warn_InvalidPicture,
  rtf_warn_InvalidObject,
  rtf_warn_InvalidHex,
  rtf_warn_InvalidBinaryLength,
  rtf_warn_GroupsTooDeep,
  rtf_warn_PictureBeyondBudget
};
using TZTRTFWarningEvent =
    std::function<void(TZTRTFReader* sender, TZTRTFWarning warning, const std::string& message)>;

class TZTRTFReader : public platform::TComponent {
 public:
  explicit TZTRTFReader(platform::TComponent* owner = nullptr);
  ~TZTRTFReader() override;

  // Empties the tables and the group stack and resets the state for a new read.
  void Clear();
  // rtf_ec_FileOpenError when the file cannot be opened.
  TZTRTFErrorCode ReadFromFile(const std::string& fileName);
  TZTRTFErrorCode ReadFromStream(platform::TStream& stream);

  // 8-bit text in a code page to UTF-16 (precomposed, glyphs for control codes); falls back to the
  // system code page, then to one "?" a byte.
  TZTUnicodeString AnsiToUnicode(const TZTAnsiString& s, Cardinal codePage) const;
  // UTF-16 to 8-bit text in the document code page (`ansicpg`), non-spacing marks that do not
  // compose dropped, "?" for the rest; falls back to the system code page, then to "?"s.
  TZTAnsiString UnicodeToAnsi(const TZTUnicodeString& s) const;
  // The code page of the current font's text (TZTRTFFont::TextCodePage); the document code page
  // when the font index is outside the font table.
  Cardinal GetCurrentCodePage() const;

  // The first argument of a field instruction (1-based StartIndex and Len give its place in s;
  // 0 and 0 when there is none). With ignorePrefixes False a switch before the argument ends
  // the search.
  static std::u16string GetFieldCommandValueEx(const std::u16string& s, Integer& startIndex, Integer& len,
                                               bool ignorePrefixes);
  static std::u16string GetFieldCommandValue(const std::u16string& s);

  // Settings.
  Cardinal DefCodePage = 0;
  TZTRTFHighlightConvert ConvertHighlight = rtf_hl_FixedColors;
  Integer PixelsPerInch = 0;  // 0: the family's override, else the screen's (taken at Clear)
  bool TabAsSeparateChar = false;
  // A metafile that only draws one bitmap is reported as that bitmap.
  bool ExtractMetafileBitmaps = true;
  // The folder against which the picture files of INCLUDEPICTURE and IMPORT fields are
  // resolved (UTF-8).
  std::string BasePath;
  // Whether those fields may open files at all: a document must not make the reader open files
  // of its choice, so this is off unless the application turns it on, and even then only
  // relative names that stay inside BasePath are opened (no absolute paths, no "..", no shares
  // or URLs).
  bool AllowPictureFiles = false;
  // An input that ends with groups open (a file cut short) still gives its unfinished last
  // paragraph and the document's set-up, as if its groups were closed there. Off for a paste,
  // which answers that the block was not read and may fall back to another format.
  bool KeepAllReadAtEarlyEnd = false;
  // The bytes the pixels of one read's pictures may take together (TPictureMemoryBudget), those
  // of its INCLUDEPICTURE files too: a few hundred bytes of RTF can name pictures of gigabytes. A
  // picture beyond it is left out with an OnWarning.
  platform::Int64 PictureMemoryBudget = platform::kDefaultPictureMemoryBudget;
  // Why the last picture could not be loaded (empty when it could). Such a picture is left out
  // with an OnWarning and the read goes on.
  const std::string& LastPictureError() const { return FLastPictureError; }

  // What the last read found.
  TZTRTFStyleSheet& StyleSheet() { return FStyleSheet; }
  TZTRTFFontList& FontTable() { return FFontTable; }
  TZTRTFColorList& ColorTable() { return FColorTable; }
  TZTRTFListTable97& ListTable() { return FListTable; }
  TZTRTFListOverrideTable97& ListOverrideTable() { return FListOverrideTable; }
  TZTRTFReaderState& RTFState() { return *FRTFState; }
  TZTRTFDocProperties& DocProps() { return FDocProps; }
  // The document's page set-up, the first section's as word processors lay the pages out: what
  // that section gives of its own over the document's words (later sections are not read for
  // it). Before the first section has ended, what it gave so far.
  TZTRTFPageSetup PageSetup() const;
  Cardinal CodePage() const { return FCodePage; }
  // Paragraph ends read so far in the main text: the paragraphs of a text box in the text, of a
  // note and of a header or footer (which may stand between a section break and the section's
  // first paragraph) are no paragraph ends of the text around them.
  Integer ParagraphEnds() const { return FParagraphEnds; }
  // True when the paragraph that `paragraphEnds` paragraph ends precede is the first of a section
  // (one that a `sect` in the text began).
  bool StartsSection(Integer paragraphEnds) const { return FSectionStart == paragraphEnds; }
  // True while an empty paragraph that `sect` ends is reported: one after a paragraph mark, as
  // LibreOffice writes every section break. It is the section's mark rather than a paragraph.
  bool EndsSectionEmpty() const { return FEndingSectionEmpty; }

  TZTRTFNewTextEvent OnNewText;
  TZTRTFNewUnicodeTextEvent OnNewUnicodeText;
  TZTRTFNewPictureEvent OnNewPicture;
  TZTRTFImportPictureEvent OnImportPicture;
  TZTRTFNewSeqEvent OnNewSeq;
  TZTRTFNewObjectEvent OnNewObject;
  TZTRTFTableEvent OnTable;
  TZTRTFNoteEvent OnNote;
  TZTRTFHeaderFooterEvent OnHeaderFooter;
  TZTBookmarkEvent OnBookmarkStart;
  TZTRTFNotifyEvent OnRequiredPageBreak;
  TZTRTFNotifyEvent OnUpdateMarker;
  TZTRTFTranslateKeywordEvent OnTranslateKeyword;
  TZTRTFProgressEvent OnProgress;
  TZTRTFNotifyEvent OnEndParsing;
  TZTRTFWarningEvent OnWarning;

 private:
  // ---- input (rtf_reader.cpp)
  // True when no byte is left; refills the buffer when it is used up.
  bool AtEnd() { return !UseLastChar && InputStringIndex >= InputStringLength && !FillBuffer(); }
  // The next byte; call only when AtEnd() is false.
  Byte GetChar() {
    if (UseLastChar) {
      UseLastChar = false;
      return LastChar;
    }
    if (InputStringIndex >= InputStringLength && !FillBuffer()) return 0;
    LastChar = static_cast<Byte>(InputString[InputStringIndex++]);
    return LastChar;
  }
  void UngetChar() { UseLastChar = true; }
  // Reads the next block; false at the end of the stream.
  bool FillBuffer();
  TZTRTFErrorCode Parse();
  // A byte of text as it stands in the input (not escaped), in any destination.
  TZTRTFErrorCode ParseRawByte(Byte ch);
  // Body text: the run of ordinary bytes that starts with `first` (and its second byte, when
  // `first` is the lead byte of a double-byte character) goes to the pending text at once.
  TZTRTFErrorCode ParsePlainRun(Byte first, std::optional<Byte> trail);
  // The code page the raw bytes read now are in: the current font's, or the document's in the
  // font table and the document information.
  Cardinal RawBytesCodePage() const;
  // In a double-byte code page the byte after a lead byte is the character's second byte,
  // whatever it is (a backslash, "{" and "}" included): it is read and returned. Nothing is read
  // when `lead` is no lead byte here or the next byte cannot follow it.
  std::optional<Byte> TakeTrailByte(Byte lead);
  TZTRTFErrorCode ParseKeyword();
  // Reads a control word after its backslash; rtf_ec_EndOfFile when the input ends there.
  TZTRTFErrorCode ScanKeyword(TZTAnsiString& keyword, Integer& param, bool& fParam);
  TZTRTFErrorCode ParseHexPair(Byte high);
  // The bytes of input not yet read.
  platform::Int64 RemainingInput() const;
  TZTRTFErrorCode FinishParsing();
  void FinishWithGroupsOpen();
  TZTRTFErrorCode TranslateKeyword(const TZTAnsiString& keyword, Integer param, bool fParam);
  // The word's action; `symbol` is its record, nullptr for a word the reader does not know.
  TZTRTFErrorCode DispatchKeyword(const TZTRTFsymbol* symbol, const TZTAnsiString& keyword, Integer param,
                                  bool fParam);
  TZTRTFErrorCode DispatchSpecial(Integer idx, Integer param);

  // ---- groups and destinations (rtf_reader_groups.cpp)
  TZTRTFErrorCode PushGroup();
  TZTRTFErrorCode PopGroup();
  // What a group's start does to the state it takes over: a style sheet's group is an entry.
  void StartGroupState();
  // The end of a group whose enclosing group's state is `source`: what ends with the group, then
  // the state becomes source's (which learns the field instruction read in the group).
  TZTRTFErrorCode RestoreGroupState(TZTRTFReaderState& source);
  // The end of the innermost open note: its tables end, and the text goes on where the note began.
  void EndOpenNote();
  TZTRTFErrorCode ChangeDest(Integer idx);
  TZTRTFErrorCode EndGroupAction(TRTFrds closing);
  TZTRTFErrorCode StartHeaderFooter(TZTRTFHeaderFooterType kind);
  TZTRTFErrorCode StartFootnote();
  TRTFrds OuterNonUprDestination() const;
  TZTRTFListLevel97* CurrentListLevel() const;
  // Converts the bytes collected for a field instruction or a level text and appends them there.
  void FlushCollectedBytes();
  // The same for the collected bytes of a font name and of the document information.
  void FlushFontName();
  void FlushDocInfo(TRTFrds rds);
  std::u16string& DocInfoText(TRTFrds rds);
  TZTRTFErrorCode ReportObject();
  TZTRTFErrorCode ReportPicture();
  void Warn(TZTRTFWarning warning, const std::string& message);
  // Counts the picture in the read's picture budget; False, after a rtf_warn_PictureBeyondBudget
  // warning (the reason in LastPictureError), when it would take the read past it.
  bool AdmitPicture(const platform::TGraphic& graphic);

  // ---- groups deeper than the bound (rtf_reader_deep_groups.cpp)
  TZTRTFErrorCode PushTooDeepGroup();
  TZTRTFErrorCode PopTooDeepGroup();
  // Inside a group passed over only braces and binary data count.
  TZTRTFErrorCode PassOverTooDeep(Byte ch);
  // After a word in a group beyond the bound that may have changed the state (`changesState`)
  // from the destination `before`.
  void AfterWordTooDeep(const TZTRTFDestinationMark& before, bool changesState);
  // Keeps the current state as the innermost deep group's own; false when no room is left.
  bool KeepTooDeepState(bool destination);

  // ---- pictures and fields (rtf_reader_fields.cpp)
  // Offers a graphic to OnNewPicture; True when the handler took it.
  TZTRTFErrorCode OfferPicture(TZTRTFPicture* picture, std::unique_ptr<platform::TGraphic>& graphic,
                               const std::string& fileName, bool& inserted);
  // The field's kept invalid picture offered at the end of a picture or a field.
  TZTRTFErrorCode OfferKeptPicture();
  TZTRTFErrorCode InterpretFieldInstruction();
  TZTRTFErrorCode EndField();
  TZTRTFErrorCode IncludePictureField(const std::u16string& code);
  TZTRTFErrorCode SymbolField(const std::u16string& code);
  TZTRTFErrorCode SeqField(const std::u16string& code);
  // A picture file for a field, through OnImportPicture first; nullptr when none.
  std::unique_ptr<platform::TGraphic> LoadPictureFile(const std::string& name, bool& invalid);

  // ---- shapes (rtf_reader_shapes.cpp)
  TZTRTFErrorCode ChangeShapeDest(Integer idx);
  void AddShapePropNameChar(Byte ch);
  // Whether the innermost open shape gave its picture or its text.
  bool ShapeGaveContent() const;
  // The open shapes, and the groups holding them, gave what stands for them.
  void MarkShapesGaveContent();

  // ---- characters and text (rtf_reader_text.cpp)
  TZTRTFErrorCode ParseChar(Byte ch);
  TZTRTFErrorCode OutputChar(Byte ch, bool closeTables, bool checkTables);
  TZTRTFErrorCode AddWideChar(char16_t ch);
  TZTRTFErrorCode Flush(int breakKind, bool& reported);
  TZTRTFErrorCode FlushPending(bool closeTables, bool checkTables) { return OutputChar(0, closeTables, checkTables); }
  TZTRTFErrorCode ReadPictureHex(Byte first);
  TZTRTFErrorCode ObjectHexDigit(Byte ch);
  TZTRTFErrorCode UnicodeChar(Integer param);
  TZTRTFErrorCode SetHidden(bool hidden);
  void FireUpdateMarker();
  bool TableEvent(TZTRTFTableEventKind kind);
  void CheckTables(bool close);
  TZTRTFErrorCode CellEnd();
  TZTRTFErrorCode RowEnd();
  TZTRTFErrorCode NoteCharacter();
  TZTRTFErrorCode PageBreak();
  // `sect`: the paragraph ends and the next one starts a section.
  TZTRTFErrorCode SectionEnd();
  void CloseAllTables(TZTRTFTableEventKind kind, bool stopWhenRefused);

  // ---- properties (rtf_reader_properties.cpp)
  TZTRTFErrorCode ChangeProperty(Integer idx, Integer param);
  void ChangeMainProperty(Integer idx, Integer param);
  void ChangeCharProperty(Integer idx, Integer param);
  void ChangeParaProperty(Integer idx, Integer param);
  void ChangeDocProperty(Integer idx, Integer param);
  void ChangeRowProperty(Integer idx, Integer param);
  void ChangeBorderProperty(Integer idx, Integer param);
  // One border word (type, width, colour) on one side.
  void ChangeBorderSide(TZTRTFBorderSide& side, Integer idx, Integer param);
  void ChangeMarkerProperty(TZTRTFMarkerProperties& marker, Integer idx, Integer param);
  void ChangeListProperty(Integer idx, Integer param);
  void ChangeListLevelProperty(Integer idx, Integer param);
  void ChangeOverrideProperty(Integer idx, Integer param);
  void ChangePictureProperty(Integer idx, Integer param);
  void ChangeFontTableProperty(Integer idx, Integer param);
  void ChangeStyleEntryProperty(Integer idx, Integer param);
  // Colour `index` of the table; false for an index outside it. A background takes automatic
  // entries as no colour.
  bool ColorFromTable(Integer index, bool background, TColor& color) const;
  Integer FontIndexOfNumber(Integer number) const;
  void ApplyHighlight(Integer number);

  platform::TStream* Stream = nullptr;
  platform::Int64 StreamSize = 0;
  std::string InputString;
  std::size_t InputStringIndex = 0;
  std::size_t InputStringLength = 0;
  Byte LastChar = 0;
  bool UseLastChar = false;
  TZTAnsiString Text;
  TZTUnicodeString TextW;
  TZTRTFPosition Position = rtf_ts_NewPara;
  std::unique_ptr<TZTRTFReaderState> FRTFState;
  // States of the enclosing groups, innermost last; entries past SaveCount are kept for reuse.
  std::vector<std::unique_ptr<TZTRTFReaderState>> SaveList;
  std::size_t SaveCount = 0;
  Integer cGroup = 0;
  // Open groups beyond kRTFMaxGroupDepth; the open groups of one of them being passed over
  // (itself included) and binary bytes still to pass over there.
  Integer TooDeepGroups = 0;
  Integer TooDeepPassOver = 0;
  Integer TooDeepBinBytes = 0;
  // The states groups beyond the bound go back to, outermost first: the deepest kept group's
  // (level 0, taken where the first deeper group began) and those of deeper groups (at their
  // level, counted from it) that changed their destination, or their properties before a group
  // inside them began. Entries past FTooDeepStateCount are kept for reuse.
  struct TZTRTFDeepState {
    Integer Level = 0;
    std::unique_ptr<TZTRTFReaderState> State;
  };
  std::vector<TZTRTFDeepState> FTooDeepStates;
  std::size_t FTooDeepStateCount = 0;
  // The current state may differ from the innermost kept one.
  bool TooDeepStateChanged = false;
  TZTRTFStyleSheet FStyleSheet;
  TZTRTFFontList FFontTable;
  TZTRTFColorList FColorTable;
  TZTRTFListTable97 FListTable;
  TZTRTFListOverrideTable97 FListOverrideTable;
  TZTRTFDocProperties FDocProps;
  std::unique_ptr<TZTRTFPicture> FPicture;
  std::unique_ptr<TZTRTFObject> FObject;
  std::unique_ptr<TZTRTFMarkerProperties> FMarkerProps;
  TZTAnsiString FTmpString;
  Cardinal FCodePage = 0;
  // The character set of the code page `ansicpg` gave; a font that declares none has it.
  Byte FDocCharset = platform::DEFAULT_CHARSET;
  Integer SkipNext = 0;
  Integer CurrentNestingLevel = 0;
  TZTRTFRowsDefinedAhead FRowsAhead;
  // The open notes, outermost first: a note, and a footnote in an endnote's text.
  struct TZTRTFOpenNote {
    // Where text goes after the note: on in the paragraph that holds it (paragraph ends inside
    // the note belong to the note).
    TZTRTFPosition ResumePosition = rtf_ts_ContinuePara;
    Integer TableLevel = 0;  // the table level in force where the note began
    bool Endnote = false;
  };
  std::array<TZTRTFOpenNote, 2> FOpenNotes{};
  std::size_t FOpenNoteCount = 0;
  // Where the body goes on after the open header or footer: a header's unfinished last
  // paragraph is no part of the body's.
  TZTRTFPosition HeaderFooterResumePosition = rtf_ts_NewPara;
  Integer FCurPNSecLvl = 0;
  std::array<bool, 7> FHFRead{};
  bool ForceEvenEmptyNewLine = false;
  Integer cbBin = 0;
  Byte PicHexVal = 0;
  bool PicHexStrt = true;
  bool fSkipDestIfUnk = false;
  bool ShpPictInserted = false;
  // Whether each open shape gave its picture or text, outermost first (by the state's
  // FShapeDepth), and the name of the shape property being read.
  std::vector<bool> FShapeGave;
  std::string FShapePropName;
  // Whether the group's text is the main text, whose paragraph ends and section breaks count.
  static bool InMainText(const TZTRTFReaderState& state) {
    return state.rds == rdsNorm && state.FShapeDepth == 0 && state.FHFType == rtf_hf_MainText && !state.FInNote;
  }
  // The first section's page set-up, kept where the section ends (its `sect`, or the end of
  // the input).
  void KeepFirstSectionPage();
  std::optional<TZTRTFSectionPageSetup> FFirstSectionPage;
  Integer FParagraphEnds = 0;
  Integer FSectionStart = -1;  // the ParagraphEnds value of the latest section's first paragraph
  bool FEndingSectionEmpty = false;
  bool ObjectInserted = false;
  bool FCallProgress = false;
  // The open field already reported its INCLUDEPICTURE picture (a `pict` in its result is
  // dropped), and the unusable picture a field brought, offered when nothing replaces it.
  // Reader-wide: they hold across the groups of one field and are reset at its end.
  bool FFieldPictureIncluded = false;
  std::unique_ptr<platform::TGraphic> FInvalidFieldPicture;
  std::string FLastPictureError;
  // What the read's pictures take so far (made at the read's first picture, with the setting
  // then in force).
  std::optional<platform::TPictureMemoryBudget> FPictureBudget;
};

}  // namespace zt
