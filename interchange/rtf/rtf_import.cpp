// The import settings, a read from start to end, and the insertion of items into documents.
#include "interchange/rtf/rtf_import.h"

#include <exception>

#include "foundation/device_units.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "foundation/zt_settings.h"
#include "interchange/rtf/rtf_import_tables.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "model/zt_checkpoints.h"
#include "tables/table_item.h"

namespace zt {

namespace {

// The silent abort of a read whose first item protected content refused.
class ERTFImportRefused : public platform::Exception {
 public:
  ERTFImportRefused() : platform::Exception("Operation aborted") {}
};

std::unique_ptr<IZTRTFReadProperties> NewReaderProperties() { return std::make_unique<TZTRTFReaderProperties>(); }

// Puts the item at itemNo (a sequence item or list marker, and what the documents nested in it
// hold) into the lists of the document tree: documents built outside it, such as the cells of a
// table read before the table joined the tree, had none to join.
void JoinLists(TCustomZTData& doc, Integer itemNo, int depth = 0) {
  if (depth > TCustomZTData::MaxZTFNesting) return;
  doc.AddSeqInList(itemNo);
  doc.AddMarkerInList(itemNo);
  TCustomZTData::ForEachSubDocument(*doc.GetItem(itemNo), [&](TCustomZTData& sub) {
    for (Integer i = 0; i < sub.ItemCount(); ++i) JoinLists(sub, i, depth + 1);
    return true;
  });
}

// Whether a document belongs to the tree of a root (the target and its notes do; header and
// footer documents are trees of their own).
bool InTree(TCustomZTData& doc) { return doc.GetMarkers(true) != nullptr; }

}  // namespace

void RegisterRTFImport() { ZTRTFReadPropertiesClass = &NewReaderProperties; }

namespace {
const bool kRegistered = (RegisterRTFImport(), true);
}

TZTRTFReaderProperties::TZTRTFReaderProperties() = default;
TZTRTFReaderProperties::~TZTRTFReaderProperties() = default;

void TZTRTFReaderProperties::Assign(const platform::TPersistent& source) {
  const auto* s = dynamic_cast<const TZTRTFReaderProperties*>(&source);
  if (!s) {
    platform::TPersistent::Assign(source);
    return;
  }
  FUnicodeMode = s->FUnicodeMode;
  FTextStyleMode = s->FTextStyleMode;
  FParaStyleMode = s->FParaStyleMode;
  FIgnorePictures = s->FIgnorePictures;
  FIgnoreNotes = s->FIgnoreNotes;
  FIgnoreSequences = s->FIgnoreSequences;
  FIgnoreTables = s->FIgnoreTables;
  FSkipHiddenText = s->FSkipHiddenText;
  FParaStyleNo = s->FParaStyleNo;
  FTextStyleNo = s->FTextStyleNo;
  FUseHypertextStyles = s->FUseHypertextStyles;
  FLineBreaksAsParagraphs = s->FLineBreaksAsParagraphs;
  FExtractMetafileBitmaps = s->FExtractMetafileBitmaps;
  FConvertHighlight = s->FConvertHighlight;
}

void TZTRTFReaderProperties::AssignSettings(const IZTRTFReadProperties& source) {
  if (const auto* s = dynamic_cast<const TZTRTFReaderProperties*>(&source)) Assign(*s);
}

void TZTRTFReaderProperties::SetTextStyleNo(Integer v) {
  if (v < 0) throw EZentrovaError("Value must not be negative");
  SetOption(FTextStyleNo, v);
}

void TZTRTFReaderProperties::SetParaStyleNo(Integer v) {
  if (v < 0) throw EZentrovaError("Value must not be negative");
  SetOption(FParaStyleNo, v);
}

void TZTRTFReaderProperties::SetHeader(TCustomZTData* data, TZTHFType type) {
  (type == zthftNormal ? HeaderZTData : type == zthftFirstPage ? FirstPageHeaderZTData : EvenPagesHeaderZTData) = data;
}

void TZTRTFReaderProperties::SetFooter(TCustomZTData* data, TZTHFType type) {
  (type == zthftNormal ? FooterZTData : type == zthftFirstPage ? FirstPageFooterZTData : EvenPagesFooterZTData) = data;
}

std::unique_ptr<TZTRTFReader> TZTRTFReaderProperties::GetZTRTFReaderClass() { return std::make_unique<TZTRTFReader>(); }

// ---- A read.

TZTRTFErrorCode TZTRTFReaderProperties::ReadFromFile(const std::string& fileName, TCustomZTData& data) {
  return DoRead(data, false, data.ItemCount(), [&](TZTRTFReader& r) { return r.ReadFromFile(fileName); });
}

TZTRTFErrorCode TZTRTFReaderProperties::ReadFromStream(platform::TStream& stream, TCustomZTData& data) {
  return DoRead(data, false, data.ItemCount(), [&](TZTRTFReader& r) { return r.ReadFromStream(stream); });
}

TZTRTFErrorCode TZTRTFReaderProperties::InsertFromStreamEd(platform::TStream& stream, TCustomZTData& data,
                                                           Integer& index) {
  struct SetIndex {
    Integer& index;
    const Integer& result;
    ~SetIndex() { index = result; }
  } setIndex{index, Index};
  return DoRead(data, true, index, [&](TZTRTFReader& r) { return r.ReadFromStream(stream); });
}

TZTRTFErrorCode TZTRTFReaderProperties::DoRead(TCustomZTData& data, bool editFlag, Integer insertPoint,
                                               const std::function<TZTRTFErrorCode(TZTRTFReader&)>& read) {
  ZTData = &data;
  EditFlag = editFlag;
  InsertPoint = insertPoint;
  Index = -1;
  Reader = GetZTRTFReaderClass();
  // The finishing step and the freeing of the reader run on every way out.
  struct Finish {
    TZTRTFReaderProperties& self;
    ~Finish() {
      try {
        self.FinishRead();
      } catch (...) {
      }
      self.Reader.reset();
    }
  } finish{*this};
  try {
    PrepareRead();
    FErrorCode = read(*Reader);
    if (FErrorCode == rtf_ec_OK && !EditFlag) KeepPendingPageBreak();
  } catch (...) {
    FErrorCode = rtf_ec_Exception;
    if (editFlag) throw;
  }
  return FErrorCode;
}

void TZTRTFReaderProperties::PrepareRead() {
  ZTStyle = ZTData->GetZTStyle();
  if (!ZTStyle) throw EZentrovaError("Style is not defined");
  const Integer ppi = ZTPixelsPerInch > 0 ? ZTPixelsPerInch : GetScreenPixelsPerInch();
  PixelsPerTwip = ppi / 1440.0;
  TZTRTFReader& r = *Reader;
  r.PixelsPerInch = ppi;
  r.ConvertHighlight = static_cast<TZTRTFHighlightConvert>(FConvertHighlight);
  r.BasePath = BasePath;
  r.ExtractMetafileBitmaps = FExtractMetafileBitmaps;
  r.AllowPictureFiles = FAllowPictureFiles;
  r.KeepAllReadAtEarlyEnd = !EditFlag;
  r.PictureMemoryBudget = FPictureMemoryBudget;
  HFType = rtf_hf_MainText;

  using namespace std::placeholders;
  LastMarkerIndex = -1;
  ResetStyleSheetStates();
  r.OnUpdateMarker = [this](TZTRTFReader* s) { UpdateMarker(s); };
  if (!FIgnoreSequences) r.OnNewSeq = std::bind(&TZTRTFReaderProperties::NewSeq, this, _1, _2, _3, _4, _5, _6);
  if (!FIgnoreNotes) {
    r.OnNote = std::bind(&TZTRTFReaderProperties::Note, this, _1, _2, _3);
    LastNoteRefIndex = -1;
  }
  r.OnNewText = std::bind(&TZTRTFReaderProperties::NewText, this, _1, _2, _3);
  if (FUnicodeMode != ztruNoUnicode)
    r.OnNewUnicodeText = std::bind(&TZTRTFReaderProperties::NewUnicodeText, this, _1, _2, _3);
  if (!FIgnorePictures) {
    r.OnNewPicture = std::bind(&TZTRTFReaderProperties::NewPicture, this, _1, _2, _3, _4, _5, _6);
    r.OnImportPicture = std::bind(&TZTRTFReaderProperties::ImportPicture, this, _1, _2, _3, _4);
  }
  if (ZTData->IsAssignedOnProgress()) r.OnProgress = std::bind(&TZTRTFReaderProperties::Progress, this, _1, _2, _3);
  r.OnTranslateKeyword = [this](TZTRTFReader* s, const TZTAnsiString& keyword, Integer param, bool fParam,
                                TZTAnsiString& text, bool& doDefault) {
    TranslateKeyword(s, keyword, param, fParam, text, doDefault);
  };
  r.OnRequiredPageBreak = [this](TZTRTFReader*) { RequiredPageBreak(); };
  r.OnEndParsing = std::bind(&TZTRTFReaderProperties::EndParsing, this, _1);
  FWarnings.clear();
  // A load starts the document's warnings afresh, as a native-format load does; an insertion
  // adds to them.
  if (!EditFlag) ZTData->SetZTFWarnings({});
  r.OnWarning = [this](TZTRTFReader*, TZTRTFWarning warning, const std::string& message) {
    FWarnings.push_back(message);
    if (warning != rtf_warn_InvalidPicture) return;
    TZTFWarnings all = ZTData->GetZTFWarnings();
    all.Include(ztfwInvalidPicture);
    ZTData->SetZTFWarnings(all);
  };
  if (!FIgnoreTables) r.OnTable = std::bind(&TZTRTFReaderProperties::Table, this, _1, _2, _3);
  if (!FIgnoreBookmarks) {
    r.OnBookmarkStart = [this](TZTRTFReader*, const std::u16string& name) {
      FBookmarkName = name;
      BookmarkPending = true;
    };
  }
  const bool anyHF = HeaderZTData || FooterZTData || FirstPageHeaderZTData || FirstPageFooterZTData ||
                     EvenPagesHeaderZTData || EvenPagesFooterZTData;
  if (!EditFlag && anyHF) r.OnHeaderFooter = std::bind(&TZTRTFReaderProperties::HeaderFooter, this, _1, _2, _3, _4);

  r.DefCodePage = ZTData->GetDefaultCodePage();
  r.TabAsSeparateChar = ZTStyle->SpacesInTab() == 0;

  PageBreak = false;
  PageBreakZTData = nullptr;
  PageBreakParagraph = -1;
  FNonFirstItemsAdded = 0;
  FirstTime = true;
  FFailedBecauseOfProtect = false;
  FFullReformat = false;
  ClearSubData();
  CurrentZTData = ZTData;
  CurrentRow = CurrentCol = -1;
  HeaderYMM = FooterYMM = -1;
  IgnoreLists = false;
  BookmarkPending = false;
  FBookmarkName.clear();
  IsLastMarkerWord97 = false;
  PrevParaBorder = TZTRTFParaBorder();
  PrevParaData = nullptr;
  if (!EditFlag) {
    for (TCustomZTData* doc : {HeaderZTData, FooterZTData, FirstPageHeaderZTData, FirstPageFooterZTData,
                               EvenPagesHeaderZTData, EvenPagesFooterZTData})
      if (doc) doc->Clear();
  }
  // Markers are counted once, when the read ends.
  ZTData->BeginMarkerUpdate();
  MarkerUpdateStarted = true;
}

void TZTRTFReaderProperties::FinishRead() {
  // The marker of the last list paragraph, then the per-read lists.
  struct Release {
    TZTRTFReaderProperties& self;
    ~Release() {
      self.ClearSubData();
      self.SetCurrent(self.ZTData);
      self.ResetStyleSheetStates();
      if (self.MarkerUpdateStarted) {
        self.MarkerUpdateStarted = false;
        self.ZTData->EndMarkerUpdate();
      }
    }
  } release{*this};
  if (Reader) FinishMarker();
}

bool TZTRTFReaderProperties::InsideTableBeingRead() const {
  for (const std::unique_ptr<TSubDataInfo>& info : SubDataList)
    if (dynamic_cast<const TTableSubDataInfo*>(info.get())) return true;
  return false;
}

void TZTRTFReaderProperties::ClearSubData() {
  // Innermost first: an open table or note may live in a document that an outer one owns.
  while (!SubDataList.empty()) SubDataList.pop_back();
}

void TZTRTFReaderProperties::SetCurrent(TCustomZTData* data) {
  CurrentZTData = data;
  TZTStyle* style = data->GetZTStyle();
  if (!style || style == ZTStyle) return;
  if (ZTStyle) OtherSheets[ZTStyle] = std::move(Sheet);
  Sheet = TStyleSheetState{};
  if (auto it = OtherSheets.find(style); it != OtherSheets.end()) {
    Sheet = std::move(it->second);
    OtherSheets.erase(it);
  }
  ZTStyle = style;
}

void TZTRTFReaderProperties::ResetStyleSheetStates() {
  Sheet = TStyleSheetState{};
  OtherSheets.clear();
}

void TZTRTFReaderProperties::BreakPageBeforeParagraph() {
  // The text of a row that never ended, moved out of its table, keeps the breaks it had.
  if (!Reader || !CurrentIsTarget() || IgnoreLists) return;
  const Integer paragraph = Reader->ParagraphEnds();
  // A section that starts on a new page starts it with its first paragraph (the document keeps
  // one page set-up, not the section's own). The empty paragraph a section break ends after a
  // paragraph mark is the break's own: the page break before it inherited makes no page of its
  // own, the section's break (if any) is the one break there.
  const TZTRTFReaderState& state = Reader->RTFState();
  const bool sectionPage = Reader->StartsSection(paragraph) && state.FSectProps.StartsPage();
  const bool pageBreakBefore = state.FParaProps.FPageBreakBefore && !Reader->EndsSectionEmpty();
  if (!sectionPage && !pageBreakBefore) return;
  if (paragraph == PageBreakParagraph) return;
  PageBreakParagraph = paragraph;
  PageBreak = true;
  PageBreakZTData = CurrentZTData;
}

void TZTRTFReaderProperties::RequiredPageBreak() {
  // The body breaks a page before a paragraph's first item. A break with nothing before it,
  // or one right after a break that no item took yet, gets an empty paragraph first: the
  // page it ends is kept, empty. Breaks in cells, notes, headers and footers start no page.
  if (CurrentIsTarget() && !EditFlag && (ZTData->ItemCount() == 0 || PageBreakWaiting())) {
    AddText({}, false, rtf_ts_ContinuePara);
  }
  PageBreak = true;
  PageBreakZTData = CurrentZTData;
}

bool TZTRTFReaderProperties::PageBreakWaiting() const { return PageBreak && PageBreakZTData == CurrentZTData; }

void TZTRTFReaderProperties::KeepPendingPageBreak() {
  // A break at the end of the body makes a last page, holding an empty paragraph.
  if (CurrentIsTarget() && PageBreakWaiting()) AddText({}, false, rtf_ts_ContinuePara);
}

bool TZTRTFReaderProperties::HiddenNow() const { return Reader && Reader->RTFState().FCharProps->FHidden; }

TCustomZTItemInfo* TZTRTFReaderProperties::LastItemOfCurrent() const {
  const Integer n = CurrentZTData->ItemCount();
  return n > 0 ? CurrentZTData->GetItem(n - 1) : nullptr;
}

Integer TZTRTFReaderProperties::ParaNoFor(TZTRTFPosition position) {
  if (position == rtf_ts_NewPara) return StartedParaStyle();
  if (CurrentIsTarget()) {
    return InsertPoint > 0 && InsertPoint <= ZTData->ItemCount() ? ZTData->GetItem(InsertPoint - 1)->ParaNo : 0;
  }
  const TCustomZTItemInfo* last = LastItemOfCurrent();
  return last ? last->ParaNo : 0;
}

// ---- Inserting an item.

void TZTRTFReaderProperties::InsertItem(std::unique_ptr<TCustomZTItemInfo> item, TZTRawByteString text,
                                        TZTRTFPosition position) {
  const bool isMarker = item->StyleNo == ztsnListMarker;
  const bool isTable = item->StyleNo == ztsnTable;
  // a. Line breaks and paragraphs.
  const bool lineBreak = position == rtf_ts_NewLine && !FLineBreaksAsParagraphs;
  if ((lineBreak || (!AllowNewPara && position != rtf_ts_ContinuePara)) && !item->GetBoolValue(ztbpFullWidth)) {
    item->SetBR(true);
  } else if (position != rtf_ts_ContinuePara) {
    item->SetSameAsPrev(false);
    if (position == rtf_ts_NewPara && !isTable) BreakPageBeforeParagraph();
    if (!isMarker && !isTable && !IgnoreLists && InsertMarker(item->ParaNo)) item->SetSameAsPrev(true);
  } else {
    item->SetSameAsPrev(true);
  }
  // b. Non-text items read in hidden text are hidden.
  if (auto* nonText = dynamic_cast<TZTNonTextItemInfo*>(item.get()); nonText && !isTable && HiddenNow())
    nonText->Hidden = true;
  // c. A pending bookmark becomes the item's checkpoint.
  std::unique_ptr<TZTCPInfo> cp;
  if (BookmarkPending) {
    cp = std::make_unique<TZTCPInfo>();
    cp->Name = FBookmarkName;
    BookmarkPending = false;
    FBookmarkName.clear();
  }
  // d. A pending page break of this document.
  if (PageBreakWaiting()) {
    item->SetPageBreakBefore(true);
    PageBreak = false;
  }
  TCustomZTItemInfo* raw = item.get();
  if (CurrentIsTarget()) {
    InsertIntoTarget(item, text, cp);
  } else {
    AppendToDocument(*CurrentZTData, item, text, cp);
  }
  // h. What the last item was.
  if (item) return;  // merged into its neighbour
  const Integer at = CurrentIsTarget() ? InsertPoint - 1 : CurrentZTData->ItemCount() - 1;
  if (raw->StyleNo == ztsnListMarker) LastMarkerIndex = at;
  if (raw->StyleNo == ztsnNoteReference) {
    LastNoteRefIndex = at;
  } else if (CurrentIsTarget()) {
    LastNoteRefIndex = -1;
  }
}

// e and f: the target document.
void TZTRTFReaderProperties::InsertIntoTarget(std::unique_ptr<TCustomZTItemInfo>& item, TZTRawByteString& text,
                                              std::unique_ptr<TZTCPInfo>& cp) {
  TCustomZTData& doc = *ZTData;
  auto startsParagraph = [&] {
    const TCustomZTItemInfo* prev = InsertPoint > 0 ? doc.GetItem(InsertPoint - 1) : nullptr;
    return !prev || prev->GetBoolValue(ztbpFullWidth);
  };
  auto startParagraph = [&] {
    item->ItemOptions.Exclude(ztioSameAsPrev);
    item->ItemOptions.Exclude(ztioBR);
  };
  TCustomZTItemInfo* raw = item.get();
  if (FirstTime) {
    if (!EditFlag && startsParagraph()) startParagraph();
    // An editor counts and chains the first item's checkpoint as it inserts it.
    if (EditFlag && cp) {
      raw->Checkpoint = std::move(cp);
      raw->Checkpoint->ItemInfo = raw;
    }
    Integer index = InsertPoint, newListNo = -1;
    bool fullReformat = false;
    if (!doc.InsertFirstZTFItem(index, text, item, EditFlag, fullReformat, newListNo)) {
      item.reset();
      FFailedBecauseOfProtect = true;
      throw ERTFImportRefused();
    }
    FFullReformat = FFullReformat || fullReformat;
    // Merged into its neighbour, or dropped by an editor: the next item is the first again.
    if (item || index < 0) return;
    FirstTime = false;
    raw->AfterLoading(ztlfRTF);
    if (cp) doc.AttachCheckpoint(index, cp);
    if (InTree(doc)) JoinLists(doc, index);
    Index = index;
    InsertPoint = index + 1;
    return;
  }
  if (startsParagraph()) startParagraph();
  raw->Inserting(&doc, text, false);
  raw->ItemText = std::move(text);
  doc.Items().InsertObject(InsertPoint, raw->ItemText, raw);
  item.release();
  if (cp) {
    if (EditFlag) {
      raw->Checkpoint = std::move(cp);
      raw->Checkpoint->ItemInfo = raw;
    } else {
      doc.AttachCheckpoint(InsertPoint, cp);
    }
  }
  raw->Inserted(&doc, InsertPoint);
  raw->AfterLoading(ztlfRTF);
  if (InTree(doc)) JoinLists(doc, InsertPoint);
  ++InsertPoint;
  ++FNonFirstItemsAdded;
}

// g: a cell, a note, a header or a footer.
void TZTRTFReaderProperties::AppendToDocument(TCustomZTData& doc, std::unique_ptr<TCustomZTItemInfo>& item,
                                              TZTRawByteString& text, std::unique_ptr<TZTCPInfo>& cp) {
  const Integer n = doc.ItemCount();
  if (n == 0 || doc.GetItem(n - 1)->GetBoolValue(ztbpFullWidth)) {
    item->ItemOptions.Exclude(ztioSameAsPrev);
    item->ItemOptions.Exclude(ztioBR);
  }
  TCustomZTItemInfo* raw = item.get();
  raw->Inserting(&doc, text, false);
  raw->ItemText = std::move(text);
  const Integer at = doc.Items().AddObject(raw->ItemText, raw);
  item.release();
  if (cp) doc.AttachCheckpoint(at, cp);
  raw->Inserted(&doc, at);
  const bool inTable = dynamic_cast<TZTTableCellData*>(&doc) != nullptr;
  if (!inTable) raw->AfterLoading(ztlfRTF);
  // While a table is being read, what goes into its cells and their notes joins the tree's lists
  // only when the table does (asking a cell would search the parent document for its table).
  if (!InsideTableBeingRead() && InTree(doc)) JoinLists(doc, at);
  if (inTable)
    if (TTableSubDataInfo* table = CurrentTable()) table->RowFinished = false;
}

}  // namespace zt
