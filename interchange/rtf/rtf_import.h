// TZTRTFReaderProperties: the options of RTF import and the builder that turns the events of an
// RTF reader into items of a document. A viewer owns one; the document container's RTF loading
// calls ReadFromFile and ReadFromStream, the editor's RTF insertion InsertFromStreamEd.
//
// Every read makes its own reader, wires its events to the handlers here and lets it parse.
// Text runs, pictures, tables, list markers, notes, sequences, bookmarks, page breaks, headers
// and footers become items; text and paragraph styles are chosen or added in the target's style
// sheet (rtf_import_styles.cpp), tables are built cell by cell (rtf_import_tables.cpp) and list
// styles and markers made from both RTF list forms (rtf_import_lists.cpp).
//
// What holds: every working field is reset when a read starts and the per-read lists are freed
// when it ends, whatever happened in between; items reach a document only through the insertion
// step (InsertItem), which keeps paragraph flags, checkpoints and the sequence and marker lists
// of the documents consistent. A hyperlink's target is kept as text for the document's
// hyperlink reader (the item's tag); nothing the RTF names is opened or run by the import,
// except picture files of INCLUDEPICTURE and IMPORT fields when AllowPictureFiles is on (and
// then only inside BasePath).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/styles/text_styles.h"
#include "interchange/rtf/rtf_reader.h"
#include "model/rtf_read_properties.h"
#include "model/zt_data.h"
#include "viewer/viewer_options.h"  // TZTRTFHighlight

namespace zt {

class TFontInfo;
class TParaInfo;
class TZTListLevel;
class TZTListInfo;
class TZTMarkerItemInfo;
class TZTStyle;
class TZTTableItemInfo;
class TSubDataInfo;
class TTableSubDataInfo;

enum TZTReaderUnicode { ztruMixed, ztruNoUnicode, ztruOnlyUnicode };
enum TZTReaderStyleMode { ztrsUseSpecified, ztrsUseClosest, ztrsAddIfNeeded };
// The page kind of a header or footer document.
enum TZTHFType { zthftNormal, zthftFirstPage, zthftEvenPages };

// Extends the matching of text styles to properties of the application's own character
// properties class.
class TZTRTFStyleComparer {
 public:
  virtual ~TZTRTFStyleComparer() = default;
  virtual bool AreMatched(const TFontInfo& textStyle, const TZTRTFCharProperties& rtfCharProps) = 0;
  virtual Integer SimilarityValue(const TFontInfo& textStyle, const TZTRTFCharProperties& rtfCharProps) = 0;
  virtual void AssignFromRTF(TFontInfo& textStyle, const TZTRTFCharProperties& rtfCharProps) = 0;
};

// textStyle: a text style is asked about (else a paragraph style); allow is True on entry.
using TZTAllowUseStyleEvent = std::function<void(Integer styleNo, bool textStyle, bool& allow)>;
// Makes the item of a picture instead of the import: a graphic the handler does not move out is
// freed; an item it returns is inserted (with its tag and style from the hyperlink reader when
// the picture is hypertext).
using TZTCustomImageItemEvent =
    std::function<void(TCustomZTData* data, std::unique_ptr<platform::TGraphic>& graphic, bool hypertext,
                       std::unique_ptr<TCustomZTItemInfo>& item, TZTRTFPicture* rtfPicture,
                       const std::string& fileName, std::u16string& name)>;

class TZTRTFReaderProperties : public platform::TPersistent, public IZTRTFReadProperties {
 public:
  TZTRTFReaderProperties();
  ~TZTRTFReaderProperties() override;

  // From another settings object: the Unicode and style modes, the Ignore... options,
  // SkipHiddenText, the two style numbers, UseHypertextStyles, LineBreaksAsParagraphs,
  // ExtractMetafileBitmaps and ConvertHighlight; nothing else.
  void Assign(const platform::TPersistent& source) override;
  void AssignSettings(const IZTRTFReadProperties& source) override;
  TZTRTFHeaderFooters HeaderFooters() const override {
    return {HeaderZTData, FooterZTData, FirstPageHeaderZTData, FirstPageFooterZTData, EvenPagesHeaderZTData,
            EvenPagesFooterZTData};
  }

  // ---- Published options (a setter stores a different value and calls Changed).
  TZTReaderUnicode UnicodeMode() const { return FUnicodeMode; }
  void SetUnicodeMode(TZTReaderUnicode v) { SetOption(FUnicodeMode, v); }
  TZTReaderStyleMode TextStyleMode() const { return FTextStyleMode; }
  void SetTextStyleMode(TZTReaderStyleMode v) { SetOption(FTextStyleMode, v); }
  TZTReaderStyleMode ParaStyleMode() const { return FParaStyleMode; }
  void SetParaStyleMode(TZTReaderStyleMode v) { SetOption(FParaStyleMode, v); }
  // EConvertError "Value must not be negative" for a negative number (the old one stays).
  Integer TextStyleNo() const { return FTextStyleNo; }
  void SetTextStyleNo(Integer v);
  Integer ParaStyleNo() const { return FParaStyleNo; }
  void SetParaStyleNo(Integer v);
  bool IgnorePictures() const { return FIgnorePictures; }
  void SetIgnorePictures(bool v) { SetOption(FIgnorePictures, v); }
  bool IgnoreTables() const { return FIgnoreTables; }
  void SetIgnoreTables(bool v) { SetOption(FIgnoreTables, v); }
  bool IgnoreBookmarks() const { return FIgnoreBookmarks; }
  void SetIgnoreBookmarks(bool v) { SetOption(FIgnoreBookmarks, v); }
  bool IgnoreNotes() const { return FIgnoreNotes; }
  void SetIgnoreNotes(bool v) { SetOption(FIgnoreNotes, v); }
  bool IgnoreSequences() const { return FIgnoreSequences; }
  void SetIgnoreSequences(bool v) { SetOption(FIgnoreSequences, v); }
  bool UseHypertextStyles() const { return FUseHypertextStyles; }
  void SetUseHypertextStyles(bool v) { SetOption(FUseHypertextStyles, v); }
  bool SkipHiddenText() const { return FSkipHiddenText; }
  void SetSkipHiddenText(bool v) { SetOption(FSkipHiddenText, v); }
  bool AutoHideTableGridLines() const { return FAutoHideTableGridLines; }
  void SetAutoHideTableGridLines(bool v) { SetOption(FAutoHideTableGridLines, v); }
  bool LineBreaksAsParagraphs() const { return FLineBreaksAsParagraphs; }
  void SetLineBreaksAsParagraphs(bool v) { SetOption(FLineBreaksAsParagraphs, v); }
  // Whether a read gives the document parameters its page set-up (the first section's, as the
  // reader's PageSetup has it), zoom and information.
  bool ReadDocParameters() const { return FReadDocParameters; }
  void SetReadDocParameters(bool v) { SetOption(FReadDocParameters, v); }
  bool UseSingleCellPadding() const { return FUseSingleCellPadding; }
  void SetUseSingleCellPadding(bool v) { SetOption(FUseSingleCellPadding, v); }
  bool ExtractMetafileBitmaps() const { return FExtractMetafileBitmaps; }
  void SetExtractMetafileBitmaps(bool v) { SetOption(FExtractMetafileBitmaps, v); }
  TZTRTFHighlight ConvertHighlight() const { return FConvertHighlight; }
  void SetConvertHighlight(TZTRTFHighlight v) { SetOption(FConvertHighlight, v); }
  bool StoreImagesFileNames() const { return FStoreImagesFileNames; }
  void SetStoreImagesFileNames(bool v) { SetOption(FStoreImagesFileNames, v); }
  bool BasePathLinks() const { return FBasePathLinks; }
  void SetBasePathLinks(bool v) { SetOption(FBasePathLinks, v); }
  bool UseCharsetForUnicode() const { return FUseCharsetForUnicode; }
  void SetUseCharsetForUnicode(bool v) { SetOption(FUseCharsetForUnicode, v); }
  platform::Byte CharsetForUnicode() const { return FCharsetForUnicode; }
  void SetCharsetForUnicode(platform::Byte v) { SetOption(FCharsetForUnicode, v); }
  // INCLUDEPICTURE and IMPORT fields may open picture files inside BasePath (off by default:
  // the document would choose which files are opened).
  bool AllowPictureFiles() const { return FAllowPictureFiles; }
  void SetAllowPictureFiles(bool v) { SetOption(FAllowPictureFiles, v); }
  // The bytes the pixels of a read's pictures may take together; a picture beyond it is left
  // out with a warning (its place shows the invalid picture).
  platform::Int64 PictureMemoryBudget() const { return FPictureMemoryBudget; }
  void SetPictureMemoryBudget(platform::Int64 v) { SetOption(FPictureMemoryBudget, v); }

  // ---- Public settings.
  // A table without a stated width takes the width of its column grid.
  bool ExplicitTableWidth = false;
  // False: every paragraph or line break becomes a line break.
  bool AllowNewPara = true;
  // Folder for relative links and picture files (UTF-8, with or without a final separator).
  std::string BasePath;
  std::unique_ptr<TZTRTFStyleComparer> StyleComparer;
  TZTAllowUseStyleEvent OnAllowUseStyle;
  TZTCustomImageItemEvent OnCustomImageItem;
  // The documents that receive the headers and footers of a non-editor read (not owned).
  TCustomZTData* HeaderZTData = nullptr;
  TCustomZTData* FooterZTData = nullptr;
  TCustomZTData* FirstPageHeaderZTData = nullptr;
  TCustomZTData* FirstPageFooterZTData = nullptr;
  TCustomZTData* EvenPagesHeaderZTData = nullptr;
  TCustomZTData* EvenPagesFooterZTData = nullptr;
  void SetHeader(TCustomZTData* data, TZTHFType type);
  void SetFooter(TCustomZTData* data, TZTHFType type);
  // Header and footer distances of the last read in millimetres (-1 when none was read).
  Integer HeaderYMM = -1;
  Integer FooterYMM = -1;
  // The reader of the read in progress (nullptr between reads).
  TZTRTFReader* RTFReader() const { return Reader.get(); }

  // ---- Reading.
  void SetBasePath(const std::string& path) override { BasePath = path; }
  // Appends to the document; never raises (an exception gives rtf_ec_Exception).
  TZTRTFErrorCode ReadFromFile(const std::string& fileName, TCustomZTData& data) override;
  TZTRTFErrorCode ReadFromStream(platform::TStream& stream, TCustomZTData& data) override;
  // Inserts into an editor's document at `index`; exceptions pass. Afterwards `index` is the
  // index of the first item that went into data (-1 when none did).
  TZTRTFErrorCode InsertFromStreamEd(platform::TStream& stream, TCustomZTData& data, Integer& index) override;
  TZTRTFErrorCode ErrorCode() const override { return FErrorCode; }
  void SetErrorCode(TZTRTFErrorCode code) override { FErrorCode = code; }
  bool FailedBecauseOfProtect() const override { return FFailedBecauseOfProtect; }
  bool FullReformat() const override { return FFullReformat; }
  Integer NonFirstItemsAdded() const override { return FNonFirstItemsAdded; }
  // What the last read left out and read on after (the reader's warnings), one message each; a
  // damaged picture gives the document's native-format warnings ztfwInvalidPicture as well. A
  // load starts those warnings empty, an insertion adds to them.
  const std::vector<std::string>& Warnings() const { return FWarnings; }

  // The reader to use; TZTRTFReader here.
  virtual std::unique_ptr<TZTRTFReader> GetZTRTFReaderClass();

 protected:
  // Told after a published option changed; nothing here.
  virtual void Changed() {}
  // Installed as the reader's OnTranslateKeyword: every word keeps its default processing.
  virtual void TranslateKeyword(TZTRTFReader* sender, const TZTAnsiString& keyword, Integer param, bool fParam,
                                TZTAnsiString& text, bool& doDefault) {}

 private:
  friend class TTableSubDataInfo;
  template <class T>
  void SetOption(T& field, T value) {
    if (field == value) return;
    field = value;
    Changed();
  }

  // ---- The read (rtf_import.cpp).
  TZTRTFErrorCode DoRead(TCustomZTData& data, bool editFlag, Integer insertPoint,
                         const std::function<TZTRTFErrorCode(TZTRTFReader&)>& read);
  void PrepareRead();
  void FinishRead();
  // Inserts item with its text at position (step 7 of the building rules).
  void InsertItem(std::unique_ptr<TCustomZTItemInfo> item, TZTRawByteString text, TZTRTFPosition position);
  void InsertIntoTarget(std::unique_ptr<TCustomZTItemInfo>& item, TZTRawByteString& text,
                        std::unique_ptr<TZTCPInfo>& cp);
  void AppendToDocument(TCustomZTData& doc, std::unique_ptr<TCustomZTItemInfo>& item, TZTRawByteString& text,
                        std::unique_ptr<TZTCPInfo>& cp);
  // The paragraph of an item placed at `position` (step 6).
  Integer ParaNoFor(TZTRTFPosition position);
  // The last item of the document receiving items now (nullptr when empty).
  TCustomZTItemInfo* LastItemOfCurrent() const;
  bool CurrentIsTarget() const { return CurrentZTData == ZTData; }
  // A body paragraph the file starts on a new page (page break before, or the first paragraph of
  // a section that starts on a new page) breaks the page before its first item (or its table),
  // once however many items start lines of it; a paragraph of a cell, a note, a header or a
  // footer starts no page.
  void BreakPageBeforeParagraph();
  // A page break (`page`): the next item of the current document starts a page.
  void RequiredPageBreak();
  // A page break of the current document waits for the item it goes before.
  bool PageBreakWaiting() const;
  // After a whole read: a page break that no body item took ends the body.
  void KeepPendingPageBreak();
  bool HiddenNow() const;
  // Some table is open (the documents that receive items belong to no tree yet).
  bool InsideTableBeingRead() const;
  // Frees the records of the tables and notes still open.
  void ClearSubData();
  // The current document changes: its style sheet becomes ZTStyle.
  void SetCurrent(TCustomZTData* data);

  // ---- Event handlers (rtf_import_content.cpp).
  void NewText(TZTRTFReader* sender, const TZTAnsiString& text, TZTRTFPosition position);
  void NewUnicodeText(TZTRTFReader* sender, const TZTUnicodeString& text, TZTRTFPosition position);
  void AddText(const TZTRawByteString& text, bool sourceUnicode, TZTRTFPosition position);
  void NewPicture(TZTRTFReader* sender, TZTRTFPicture* picture, std::unique_ptr<platform::TGraphic>& graphic,
                  TZTRTFPosition position, const std::string& fileName, bool& inserted);
  void ImportPicture(TZTRTFReader* sender, const std::string& location, std::unique_ptr<platform::TGraphic>& graphic,
                     bool& invalid);
  void NewSeq(TZTRTFReader* sender, TZTRTFPosition position, const std::u16string& seqName, TZTRTFSeqType type,
              bool reset, Integer startFrom);
  void Note(TZTRTFReader* sender, TZTRTFNoteEventType what, TZTRTFPosition position);
  void InsertNoteReference(TZTRTFPosition position);
  void HeaderFooter(TZTRTFReader* sender, TZTRTFHeaderFooterType kind, bool starting, bool& supported);
  void EndParsing(TZTRTFReader* sender);
  void Progress(TZTRTFReader* sender, TZTRTFProgressStage stage, platform::Byte percentDone);
  // The HYPERLINK field around the text now: target (location included), screen tip; False
  // when the text is no hypertext.
  bool ReadHyperlinkField(std::u16string& target, std::u16string& extras, std::u16string& screenTip) const;
  // The hyperlink reader's tag and style number for hypertext; `styleNo` changes only when the
  // reader gives 0 or more.
  void ApplyHyperlink(TCustomZTItemInfo& item, Integer& styleNo) const;

  // ---- Styles (rtf_import_styles.cpp).
  Integer TextStyleFor(bool unicode, bool protectedStyle);
  Integer ParaStyleForCurrent();
  // The paragraph style of a paragraph that starts now (NewParaStyle), the line between it and
  // the paragraph above drawn as its top side when the two form one bordered group.
  Integer StartedParaStyle();
  // The between side of `brdrbtw` when it parts this paragraph from the one above: that one went
  // to the same document with the same border words, and neither draws a top or a bottom line
  // (which part them already). Records this paragraph's words for the next one.
  std::optional<TZTRTFBorderSide> LineFromGroupAbove(const TZTRTFParaProperties& pp);
  Integer TableParaStyle(TZTRTFAlignment alignment, Integer leftIndentTw);
  Integer ClosestTextStyle(bool unicode, bool protectedStyle);
  Integer ExactTextStyle(bool unicode, bool protectedStyle);
  Integer ClosestParaStyle();
  Integer ExactParaStyle();
  bool AllowStyle(Integer styleNo, bool textStyle) const;
  void ReportAddedStyle(platform::TCollectionItem* style);

  // ---- Lists (rtf_import_lists.cpp).
  // Inserts the list marker of the paragraph (style paraNo) before an item that starts it; True
  // when one was.
  bool InsertMarker(Integer paraNo);
  // The paragraph style of a paragraph that starts now: a Word 97 list paragraph indented as its
  // list level says takes a style without left and first indents of its own (the level gives
  // them); any other, ParaStyleForCurrent.
  Integer NewParaStyle();
  bool IndentedByListLevel();
  void UpdateMarker(TZTRTFReader* sender);
  void FinishMarker();
  Integer OldStyleListNo(const TZTRTFMarkerProperties& marker);
  void BuildWord97Lists();
  void ConvertLevel97(const TZTRTFList97& list, Integer index, TZTListLevel& level);
  bool Level97Matches(const TZTRTFList97& list, Integer index, const TZTListLevel& level);
  void AddMissingLevels(TZTListInfo& listStyle, const TZTRTFList97& list);

  // ---- Tables (rtf_import_tables.cpp).
  void Table(TZTRTFReader* sender, TZTRTFTableEventKind whatHappens, bool& processed);
  void StartTable();
  bool EndTable(bool forced);
  void CellEnd();
  void DropCellEndAfterNestedTable();
  void RowEnd();
  TTableSubDataInfo* CurrentTable() const;
  // The text style of empty cells: TextStyleNo under ztrsUseSpecified, else 0.
  Integer TableTextStyle() const;

  // Options.
  TZTReaderUnicode FUnicodeMode = ztruOnlyUnicode;
  TZTReaderStyleMode FTextStyleMode = ztrsUseClosest;
  TZTReaderStyleMode FParaStyleMode = ztrsUseClosest;
  Integer FTextStyleNo = 0;
  Integer FParaStyleNo = 0;
  bool FIgnorePictures = false;
  bool FIgnoreTables = false;
  bool FIgnoreBookmarks = false;
  bool FIgnoreNotes = false;
  bool FIgnoreSequences = false;
  bool FUseHypertextStyles = false;
  bool FSkipHiddenText = true;
  bool FAutoHideTableGridLines = false;
  bool FLineBreaksAsParagraphs = false;
  bool FReadDocParameters = false;
  bool FUseSingleCellPadding = false;
  bool FExtractMetafileBitmaps = true;
  TZTRTFHighlight FConvertHighlight = rtfhlColorTable;
  bool FStoreImagesFileNames = false;
  bool FBasePathLinks = true;
  bool FUseCharsetForUnicode = false;
  platform::Byte FCharsetForUnicode = 1;
  bool FAllowPictureFiles = false;
  platform::Int64 FPictureMemoryBudget = platform::kDefaultPictureMemoryBudget;

  // The state of one read.
  std::unique_ptr<TZTRTFReader> Reader;
  TCustomZTData* ZTData = nullptr;
  TCustomZTData* CurrentZTData = nullptr;
  TZTStyle* ZTStyle = nullptr;
  bool EditFlag = false;
  Integer InsertPoint = 0;
  Integer Index = -1;
  bool FirstTime = true;
  Integer FNonFirstItemsAdded = 0;
  bool FFullReformat = false;
  bool FFailedBecauseOfProtect = false;
  bool PageBreak = false;
  TCustomZTData* PageBreakZTData = nullptr;
  // The paragraph (counted by the reader's ParagraphEnds) whose "page break before" was taken.
  Integer PageBreakParagraph = -1;
  std::u16string FBookmarkName;
  bool BookmarkPending = false;
  Integer CurrentRow = -1;
  Integer CurrentCol = -1;
  std::vector<std::unique_ptr<TSubDataInfo>> SubDataList;
  Integer LastMarkerIndex = -1;
  bool IsLastMarkerWord97 = false;
  // The border words of the paragraph started last, and the document it went to.
  TZTRTFParaBorder PrevParaBorder;
  TCustomZTData* PrevParaData = nullptr;
  // What a read has learnt about one style sheet: list numbers and the styles it chose. A read can
  // fill documents of several style sheets (headers, footers); each keeps its own.
  struct TStyleSheetState {
    std::vector<Integer> LevelToListNo;  // empty, or 11 entries
    std::vector<Integer> ListTableMap97;
    bool ListTableMapBuilt = false;
    Integer ListStylesCountBefore = 0;
    std::unordered_map<std::string, Integer> TextStyleCache;
    std::unordered_map<std::string, Integer> ParaStyleCache;
    Integer EmptyPara = -1;  // the paragraph style of tables and empty cells, left and not indented
  };
  TStyleSheetState Sheet;  // of ZTStyle
  std::unordered_map<TZTStyle*, TStyleSheetState> OtherSheets;
  void ResetStyleSheetStates();
  bool IgnoreLists = false;
  Integer LastNoteRefIndex = -1;
  TZTRTFHeaderFooterType HFType = rtf_hf_MainText;
  TZTRTFErrorCode FErrorCode = rtf_ec_OK;
  std::vector<std::string> FWarnings;
  double PixelsPerTwip = 96.0 / 1440;
  bool MarkerUpdateStarted = false;
};

// Installs TZTRTFReaderProperties as the settings class of new viewers (done at start-up by this
// unit; calling it again is harmless).
void RegisterRTFImport();

}  // namespace zt
