/*
 * Implements footnotes, endnotes and the items that repeat a note's number inside its own text. A
 * note is a numbered sequence item that owns a separate document for its body, and most of its
 * overrides run the base behaviour and then pass the same request on to that document. References
 * work the other way round: they ask the document they stand in for the number of its note.
 * Saving, copying and undo move the body through ZTF streams, while the functions at the end step
 * through the notes of a document by way of its sequence list.
 */
#include "model/items/note_items.h"

#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "foundation/zt_memory_stream.h"
#include "model/items/inline_items_common.h"
#include "model/zt_item_registry.h"
#include "platform/rtl/codepage.h"

namespace zt {

namespace {

// Gives nullptr when ZTData leads to no document, so a note can exist before it is placed
// anywhere.
TCustomZTData* AbsoluteRootOf(platform::TPersistent* ZTData) {
  TCustomZTData* data = ItemDocument(ZTData);
  return data ? data->GetAbsoluteRootData() : nullptr;
}

}  // namespace

// ---- TZTNoteData

TZTNoteData::TZTNoteData(TCustomZTNoteItemInfo* AOwner, TCustomZTData* AMainZTData) : TZTSubData(AOwner, AMainZTData) {}

// The cast relies on the constructor, which accepts only a note as the owner.
TCustomZTNoteItemInfo* TZTNoteData::Note() const { return static_cast<TCustomZTNoteItemInfo*>(Owner()); }

std::u16string TZTNoteData::GetNoteText() { return Note() ? Note()->Text() : std::u16string(); }

// An empty printing text means that none was set, and the note's ordinary number is used.
std::u16string TZTNoteData::GetNoteTextForPrinting() {
  return FNoteTextForPrinting.empty() ? GetNoteText() : FNoteTextForPrinting;
}

// Counts how many note bodies enclose doc, itself included: 0 for a document that is not a note
// body, 1 for the body of a note in the main text, 2 for the body of a note inside that one. A
// null document gives 0.
Integer NoteNestingDepth(TCustomZTData* doc) {
  Integer depth = 0;
  while (auto* note = dynamic_cast<TZTNoteData*>(doc)) {
    // The limit bounds the climb through the parents. The result can be at most MaxZTFNesting + 1,
    // which callers treat like the limit itself.
    if (++depth > TCustomZTData::MaxZTFNesting || !note->Note()) break;
    doc = ItemDocument(note->Note()->ParentZTData());
  }
  return depth;
}

// ---- TCustomZTNoteItemInfo

TCustomZTNoteItemInfo::TCustomZTNoteItemInfo(platform::TPersistent* ZTData)
    : TZTSeqItemInfo(ZTData), FDocument(std::make_unique<TZTNoteData>(this, AbsoluteRootOf(ZTData))) {}

TCustomZTNoteItemInfo::~TCustomZTNoteItemInfo() = default;

// Shared by the CreateEx functions of both note kinds, after their constructors have set the style
// number and the sequence name.
void TCustomZTNoteItemInfo::InitNote(Integer ATextStyleNo, Integer AStartFrom, bool AReset) {
  VAlign = ztvaBaseline;
  SetTextStyleNo(ATextStyleNo);
  StartFrom = AStartFrom;
  Reset = AReset;
}

void TCustomZTNoteItemInfo::DoSetParentZTData(platform::TPersistent* Value) {
  TZTSeqItemInfo::DoSetParentZTData(Value);
  // The body must follow the note to its new root document; otherwise it would keep pointing at
  // the former one. The root becomes nullptr when the note has no document.
  if (FDocument) FDocument->MainZTData = AbsoluteRootOf(Value);
}

bool TCustomZTNoteItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  // A note is anchored in the line whatever the base class would answer.
  if (Prop == ztbpFloating) return false;
  return TZTSeqItemInfo::GetBoolValue(Prop);
}

void TCustomZTNoteItemInfo::MovingToUndoList(Integer ItemNo, platform::TObject* ZTData,
                                             platform::TObject* AContainerUndoItem) {
  TZTSeqItemInfo::MovingToUndoList(ItemNo, ZTData, AContainerUndoItem);
  // The body is told as well, with the same container, so that its own items can take part in the
  // move.
  FDocument->MovingToUndoList(AContainerUndoItem);
}

void TCustomZTNoteItemInfo::MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) {
  TZTSeqItemInfo::MovingFromUndoList(ItemNo, ZTData);
  // Counterpart of MovingToUndoList: the body is brought back after the note itself.
  FDocument->MovingFromUndoList();
}

void TCustomZTNoteItemInfo::MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const {
  TZTSeqItemInfo::MarkStylesInUse(Data);
  // A style may be used only inside a note's text. Without this loop it would be taken for unused.
  for (Integer i = 0; i < FDocument->ItemCount(); ++i) FDocument->GetItem(i)->MarkStylesInUse(Data);
}

void TCustomZTNoteItemInfo::UpdateStyles(const TZTDeleteUnusedStylesData& Data) {
  TZTSeqItemInfo::UpdateStyles(Data);
  // Must visit the same items as MarkStylesInUse, because the style numbers held in the body
  // change along with those of the note.
  for (Integer i = 0; i < FDocument->ItemCount(); ++i) FDocument->GetItem(i)->UpdateStyles(Data);
}

void TCustomZTNoteItemInfo::ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) {
  TZTSeqItemInfo::ConvertToDifferentUnits(NewUnits, ZTStyle, Recursive);
  // The body is converted only on request, so a caller that passes false has to deal with the
  // nested documents itself.
  if (Recursive) FDocument->ConvertToDifferentUnits(NewUnits, ZTStyle, true);
}

void TCustomZTNoteItemInfo::Assign(const platform::TPersistent& Source) {
  // The body is copied by writing it to memory and reading it back, so the two notes share no
  // items. A source that is not a note contributes just its base properties, and copying a note to
  // itself skips the round trip.
  if (auto* src = dynamic_cast<const TCustomZTNoteItemInfo*>(&Source); src && src != this) {
    TZTMemoryStream stream;
    if (!src->FDocument->SaveZTFToStream(stream)) throw EZentrovaError("Error in writing ZTF subdocument");
    // Writing leaves the position at the end, so it must be rewound before reading.
    stream.SetPosition(0);
    if (!FDocument->LoadZTFFromStream(stream)) throw EZentrovaError("Error in reading ZTF subdocument");
  }
  TZTSeqItemInfo::Assign(Source);
  // A note counts in its own kind's sequence, whatever kind it was copied from (an endnote made
  // from a footnote numbers as an endnote).
  SeqName = NoteSeqName();
}

// Replaces the body with the document in Stream, or empties it when Stream is nullptr, which
// counts as success. A negative ItemNo is looked up in the holding document; if the note is not
// found there, the change is made without an undo record.
bool TCustomZTNoteItemInfo::ReplaceDocument(platform::TStream* Stream, Integer ItemNo) {
  // The old text has to be recorded before Clear below, while it still exists.
  if (TCustomZTData* holder = ItemDocument(ParentZTData())) {
    if (ItemNo < 0) ItemNo = holder->GetItemNo(this);
    if (ItemNo >= 0)
      holder->RecordItemDocumentChange(ItemNo, [this](platform::TStream& old) { SaveTextWithoutStyles(old); });
  }
  FDocument->Clear();
  if (!Stream) return true;
  // Reading starts at the beginning of the stream, wherever the caller left its position.
  Stream->SetPosition(0);
  return FDocument->LoadZTFFromStream(*Stream);
}

// Does the replacement as one editing step of the holding document. A note outside any document
// has no such step to join and is changed directly.
bool TCustomZTNoteItemInfo::ReplaceDocumentEd(platform::TStream* Stream) {
  TCustomZTData* holder = ItemDocument(ParentZTData());
  if (!holder) return ReplaceDocument(Stream, -1);
  return holder->ChangeAsEditingStep([this, Stream] { return ReplaceDocument(Stream, -1); });
}

// The styles stay the style sheet's: an undone text comes back into the same sheet.
void TCustomZTNoteItemInfo::SaveTextWithoutStyles(platform::TStream& Stream) const {
  // The options belong to the body and are changed only for this one save, so they are put back on
  // both ways out, the exception included.
  const TZTFOptions options = FDocument->GetZTFOptions();
  TZTFOptions plain = options;
  plain.Exclude(ztfoSaveTextStyles);
  plain.Exclude(ztfoSaveParaStyles);
  FDocument->SetZTFOptions(plain);
  bool saved = false;
  try {
    saved = FDocument->SaveZTFToStream(Stream);
  } catch (...) {
    FDocument->SetZTFOptions(options);
    throw;
  }
  FDocument->SetZTFOptions(options);
  // Reported after the options are restored, so a failed save leaves them as they were.
  if (!saved) throw EZentrovaError("Error in writing ZTF subdocument");
}

// The position is counted over the whole sequence list, which can hold items other than notes, so
// the footnotes of a document need not have consecutive numbers here. Gives -1 without a document.
Integer TCustomZTNoteItemInfo::IndexInDocumentList() const {
  TCustomZTData* data = ItemDocument(ParentZTData());
  return data ? GetIndexInList(data->GetSeqList(false)) : -1;
}

void TCustomZTNoteItemInfo::FillRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList,
                                          platform::TPersistent* ZTData) {
  TZTSeqItemInfo::FillRTFTables(RTFTables, ListOverrideCountList, ZTData);
  // The limit matches the one in SaveRTF: tables are collected for exactly those bodies that will
  // be written.
  if (NoteNestingDepth(FDocument.get()) >= TCustomZTData::MaxZTFNesting) return;
  FDocument->MakeRTFTables(RTFTables, ListOverrideCountList, false, false);
}

void TCustomZTNoteItemInfo::SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent*,
                                    Integer, Integer, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
                                    TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
                                    bool HiddenParent) {
  // A note is hidden by its own flag or by its parent's, and the combined value is handed down to
  // the body.
  const bool hidden = Hidden || HiddenParent;
  // Hidden text gets a group of its own, so that \v ends with the note. The output is
  // {\v\chftn{\footnote ...}} when hidden and \chftn{\footnote ...} otherwise. The keyword of the
  // note kind comes right after \footnote.
  std::string head = hidden ? "{\\v" : "";
  head += "\\chftn{\\footnote";
  head += RTFNoteKeyword();
  WriteBytes(Stream, head);
  // The note text is a story of its own: its paragraphs stand outside any table around the note.
  if (NoteNestingDepth(FDocument.get()) < TCustomZTData::MaxZTFNesting)
    FDocument->SaveRTFToStream(Stream, Path, false, 0, platform::clNone, nullptr, RTFTables, StyleToFont,
                               ListOverrideOffsetsList1, ListOverrideOffsetsList2, false, hidden, {});
  // The number of braces must match the head written above. Beyond the nesting limit the note
  // group is still closed, but has no text in it.
  WriteBytes(Stream, hidden ? "}}" : "}");
}

void TCustomZTNoteItemInfo::SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                                       const TZTRawByteString& Text, const std::string& Path,
                                       const std::string& imgSavePrefix, Integer& imgSaveNo,
                                       platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                                       TZTList* Bullets) {
  // The note's number becomes a link. An item at index 3 of the sequence list links to #footnote3
  // or #endnote3, so the place where the note text is written has to use the same name.
  WriteBytes(Stream, "<a href=\"#" + GetHTMLAnchorName() + "\">");
  TZTSeqItemInfo::SaveToHTML(Stream, ZTData, ItemNo, Text, Path, imgSavePrefix, imgSaveNo, CurrentFileColor,
                             SaveOptions, UseCSS, Bullets);
  WriteBytes(Stream, "</a>");
}

// ---- TZTFootnoteItemInfo

TZTFootnoteItemInfo::TZTFootnoteItemInfo(platform::TPersistent* ZTData) : TCustomZTNoteItemInfo(ZTData) {
  // The same number is registered for this class in EnsureNoteItemClasses.
  StyleNo = ztsnFootnote;
  SeqName = ZTFootnoteSeqName;
}

// The caller owns the new item; nothing here inserts it into ZTData.
std::unique_ptr<TZTFootnoteItemInfo> TZTFootnoteItemInfo::CreateEx(platform::TPersistent* ZTData,
                                                                   Integer ATextStyleNo, Integer AStartFrom,
                                                                   bool AReset) {
  auto item = std::make_unique<TZTFootnoteItemInfo>(ZTData);
  item->InitNote(ATextStyleNo, AStartFrom, AReset);
  return item;
}

// GetNextNote tells the note kinds apart by the address of this object, so each call has to return
// the same one.
const TZTItemClass& TZTFootnoteItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTFootnoteItemInfo>("TZTFootnoteItemInfo");
}
const TZTItemClass& TZTFootnoteItemInfo::ItemClass() const { return StaticItemClass(); }

TZTSeqType TZTFootnoteItemInfo::GetNumberType() const {
  TZTStyle* style = ZTStyle();
  // Decimal numbers are the fallback for a footnote that has no style sheet yet.
  return style ? style->FootnoteNumbering() : ztseqDecimal;
}

std::string TZTFootnoteItemInfo::GetHTMLAnchorName() const {
  return "footnote" + std::to_string(IndexInDocumentList());
}

void TZTFootnoteItemInfo::CalcDisplayString(const TZTSeqList* List) {
  // A negative NMBCounter means that no separate number is set, and the note is numbered by its
  // place in the sequence. Zero and above replace that number.
  if (NMBCounter < 0) {
    TCustomZTNoteItemInfo::CalcDisplayString(List);
    return;
  }
  SetText(GetDisplayString(List, NMBCounter));
}

void TZTFootnoteItemInfo::OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing,
                                           platform::TCanvas* Canvas, platform::TPersistent* ZTData,
                                           const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc,
                                           bool NoCaching, bool Reformatting, bool UseFormatCanvas) {
  // A number set for the previous layout no longer holds, so the note falls back to its sequence
  // number.
  NMBCounter = -1;
  TCustomZTNoteItemInfo::OnDocWidthChange(DocWidth, dli, Printing, Canvas, ZTData, sad, HShift, Desc, NoCaching,
                                          Reformatting, UseFormatCanvas);
}

std::u16string TZTFootnoteItemInfo::GetTextForPrintMeasuring(platform::TPersistent* ZTData) const {
  // The style sheet of the document being printed is preferred; the note's own one is used when
  // that gives none.
  TZTStyle* style = ItemStyleSheet(ZTData);
  if (!style) style = ZTStyle();
  // Numbered per page: a representative width.
  if (style && style->FootnotePageReset()) return GetDisplayString(nullptr, 4);
  return TCustomZTNoteItemInfo::GetTextForPrintMeasuring(ZTData);
}

DEFINE_DRAW_ITEM_CLASS(TZTFootnoteDrawItem)

std::u16string TZTFootnoteItemInfo::GetTextForPrinting(platform::TPersistent* ZTData,
                                                       const TZTDrawLineInfo* dli) const {
  // Only draw items made by CreatePrintingDrawItem for numbering by page have this type. The cast
  // gives nullptr for other draw items and for a null dli, and the base text is used then.
  if (auto* d = dynamic_cast<const TZTFootnoteDrawItem*>(dli); d && d->DocumentToPrint)
    return d->DocumentToPrint->GetNoteText();
  return TCustomZTNoteItemInfo::GetTextForPrinting(ZTData, dli);
}

std::unique_ptr<TZTDrawLineInfo> TZTFootnoteItemInfo::CreatePrintingDrawItem(platform::TPersistent* ZTData,
                                                                             const TParaInfo& ParaStyle,
                                                                             const TZTScreenAndDevice& sad) {
  TZTStyle* style = ItemStyleSheet(ZTData);
  if (!style) style = ZTStyle();
  // With numbering by page, the number belongs to the draw item rather than to the note, so a
  // special draw item is needed to carry the document it is read from.
  if (style && style->FootnotePageReset()) return std::make_unique<TZTFootnoteDrawItem>();
  return TCustomZTNoteItemInfo::CreatePrintingDrawItem(ZTData, ParaStyle, sad);
}

TZTRawByteString TZTFootnoteItemInfo::AsText(Integer LineWidth, platform::TPersistent* ZTData,
                                             const TZTRawByteString& Text, const std::string& Path, bool TextOnly,
                                             bool Unicode, platform::Cardinal CodePage) const {
  // In text-only mode the note leaves no trace, neither number nor body.
  if (TextOnly) return {};
  // The brackets must use the same encoding as the text around them, since the pieces are joined
  // as raw bytes.
  auto piece = [&](std::u16string_view s) {
    return Unicode ? UnicodeToRaw(s) : platform::WideToAnsi(s, CodePage);
  };
  // The body follows the number in brackets: a number 2 with the text abc gives 2 [abc].
  return TCustomZTNoteItemInfo::AsText(LineWidth, ZTData, Text, Path, TextOnly, Unicode, CodePage) + piece(u" [") +
         NoteDocumentAsText(*Document(), Path, Unicode, CodePage) + piece(u"]");
}

// ---- TZTEndnoteItemInfo

TZTEndnoteItemInfo::TZTEndnoteItemInfo(platform::TPersistent* ZTData) : TCustomZTNoteItemInfo(ZTData) {
  StyleNo = ztsnEndnote;
  SeqName = ZTEndnoteSeqName;
}

std::unique_ptr<TZTEndnoteItemInfo> TZTEndnoteItemInfo::CreateEx(platform::TPersistent* ZTData, Integer ATextStyleNo,
                                                                 Integer AStartFrom, bool AReset) {
  auto item = std::make_unique<TZTEndnoteItemInfo>(ZTData);
  item->InitNote(ATextStyleNo, AStartFrom, AReset);
  return item;
}

const TZTItemClass& TZTEndnoteItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTEndnoteItemInfo>("TZTEndnoteItemInfo");
}
const TZTItemClass& TZTEndnoteItemInfo::ItemClass() const { return StaticItemClass(); }

TZTSeqType TZTEndnoteItemInfo::GetNumberType() const {
  TZTStyle* style = ZTStyle();
  // Lower-case Roman numerals are the fallback here, which keeps endnotes distinct from footnotes
  // when there is no style sheet.
  return style ? style->EndnoteNumbering() : ztseqLowerRoman;
}

std::string TZTEndnoteItemInfo::GetHTMLAnchorName() const { return "endnote" + std::to_string(IndexInDocumentList()); }

TZTRawByteString TZTEndnoteItemInfo::AsText(Integer LineWidth, platform::TPersistent* ZTData,
                                            const TZTRawByteString& Text, const std::string& Path, bool TextOnly,
                                            bool Unicode, platform::Cardinal CodePage) const {
  if (TextOnly) return {};
  auto piece = [&](std::u16string_view s) {
    return Unicode ? UnicodeToRaw(s) : platform::WideToAnsi(s, CodePage);
  };
  // Only the number is written, as in [iv]; unlike a footnote, an endnote does not place its body
  // at this point.
  return piece(u"[") + TCustomZTNoteItemInfo::AsText(LineWidth, ZTData, Text, Path, TextOnly, Unicode, CodePage) +
         piece(u"]");
}

// ---- TZTNoteReferenceItemInfo

TZTNoteReferenceItemInfo::TZTNoteReferenceItemInfo(platform::TPersistent* ZTData) : TZTLabelItemInfo(ZTData) {
  StyleNo = ztsnNoteReference;
  // Gives the item a text from the start; it is refreshed at each layout because the note may be
  // renumbered.
  SetText(CurrentNoteText());
}

// Takes no start number or reset flag, because the number is that of the enclosing note.
std::unique_ptr<TZTNoteReferenceItemInfo> TZTNoteReferenceItemInfo::CreateEx(platform::TPersistent* ZTData,
                                                                             Integer TextStyleNo) {
  auto item = std::make_unique<TZTNoteReferenceItemInfo>(ZTData);
  item->VAlign = ztvaBaseline;
  item->SetTextStyleNo(TextStyleNo);
  return item;
}

const TZTItemClass& TZTNoteReferenceItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTNoteReferenceItemInfo>("TZTNoteReferenceItemInfo");
}
const TZTItemClass& TZTNoteReferenceItemInfo::ItemClass() const { return StaticItemClass(); }

// In a note body, the document answers with the text of the note that owns it. Outside any
// document the result is empty.
std::u16string TZTNoteReferenceItemInfo::CurrentNoteText() const {
  TCustomZTData* data = ItemDocument(ParentZTData());
  return data ? data->GetNoteText() : std::u16string();
}

void TZTNoteReferenceItemInfo::OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing,
                                                platform::TCanvas* Canvas, platform::TPersistent* ZTData,
                                                const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc,
                                                bool NoCaching, bool Reformatting, bool UseFormatCanvas) {
  // Notes inserted or deleted earlier in the document may have changed the number since the last
  // layout. The text is set again only if it differs.
  if (std::u16string text = CurrentNoteText(); text != FText) SetText(text);
  TZTLabelItemInfo::OnDocWidthChange(DocWidth, dli, Printing, Canvas, ZTData, sad, HShift, Desc, NoCaching,
                                     Reformatting, UseFormatCanvas);
}

std::u16string TZTNoteReferenceItemInfo::GetTextForPrinting(platform::TPersistent* ZTData,
                                                            const TZTDrawLineInfo*) const {
  // The document being printed comes first, as it may hold a number for printing that the parent
  // document lacks. The stored text is the last resort, when neither leads to a document.
  TCustomZTData* data = ItemDocument(ZTData);
  if (!data) data = ItemDocument(ParentZTData());
  if (auto* note = dynamic_cast<TZTNoteData*>(data)) return note->GetNoteTextForPrinting();
  return data ? data->GetNoteText() : FText;
}

TZTRawByteString TZTNoteReferenceItemInfo::AsText(Integer, platform::TPersistent*, const TZTRawByteString&,
                                                  const std::string&, bool, bool Unicode,
                                                  platform::Cardinal CodePage) const {
  // Asks for the number afresh instead of using the stored text, which can be out of date before a
  // layout. The text-only flag is ignored, so the number is written in that mode too.
  const std::u16string text = CurrentNoteText();
  return Unicode ? UnicodeToRaw(text) : platform::WideToAnsi(text, CodePage);
}

void TZTNoteReferenceItemInfo::SaveRTF(platform::TStream& Stream, const std::string&, platform::TPersistent*,
                                       Integer, Integer, TCustomZTRTFTables*, TZTIntegerList*, TZTIntegerList*,
                                       TZTIntegerList*, bool HiddenParent) {
  // The space ends the control word, so that letters following it are not read as part of its
  // name. In the hidden form the closing brace does this.
  WriteBytes(Stream, Hidden || HiddenParent ? "{\\v\\chftn}" : "\\chftn ");
}

void TZTNoteReferenceItemInfo::SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                                          const TZTRawByteString& Text, const std::string& Path,
                                          const std::string& imgSavePrefix, Integer& imgSaveNo,
                                          platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                                          TZTList* Bullets) {
  // Saving may come before any layout, so the number is brought up to date first.
  SetText(CurrentNoteText());
  TZTLabelItemInfo::SaveToHTML(Stream, ZTData, ItemNo, Text, Path, imgSavePrefix, imgSaveNo, CurrentFileColor,
                               SaveOptions, UseCSS, Bullets);
}

// ---- Iteration

TCustomZTNoteItemInfo* GetNextNote(TCustomZTData* data, const TCustomZTNoteItemInfo* after,
                                   const TZTItemClass& noteClass, bool allowHidden) {
  TZTSeqList* list = data ? data->GetSeqList(false) : nullptr;
  if (!list) return nullptr;
  Integer index = 0;
  if (after) {
    index = after->GetIndexInList(list);
    // An item that is not in the list ends the iteration; starting again from the front could make
    // a caller's loop endless.
    if (index < 0) return nullptr;
    ++index;
  }
  const bool showHidden = allowHidden || (data->GetOptions() & ztoShowHiddenText);
  for (; index < list->Count(); ++index) {
    auto* note = dynamic_cast<TCustomZTNoteItemInfo*>(list->Items(index));
    // The class is compared exactly, so a class derived from a note kind does not match. The casts
    // in the typed functions below rely on this.
    if (note && &note->ItemClass() == &noteClass && (showHidden || !note->Hidden)) return note;
  }
  return nullptr;
}

TZTFootnoteItemInfo* GetFirstFootnote(TCustomZTData* data, bool allowHidden) {
  // A null starting point makes the search begin at the front of the list.
  return GetNextFootnote(data, nullptr, allowHidden);
}

TZTFootnoteItemInfo* GetNextFootnote(TCustomZTData* data, const TZTFootnoteItemInfo* footnote, bool allowHidden) {
  return static_cast<TZTFootnoteItemInfo*>(
      GetNextNote(data, footnote, TZTFootnoteItemInfo::StaticItemClass(), allowHidden));
}

TZTEndnoteItemInfo* GetFirstEndnote(TCustomZTData* data, bool allowHidden) {
  return GetNextEndnote(data, nullptr, allowHidden);
}

TZTEndnoteItemInfo* GetNextEndnote(TCustomZTData* data, const TZTEndnoteItemInfo* endnote, bool allowHidden) {
  return static_cast<TZTEndnoteItemInfo*>(
      GetNextNote(data, endnote, TZTEndnoteItemInfo::StaticItemClass(), allowHidden));
}

// Ties each style number to the class whose constructor sets it; the two places must stay in step.
void EnsureNoteItemClasses() {
  RegisterItemClass(ztsnEndnote, TZTEndnoteItemInfo::StaticItemClass());
  RegisterItemClass(ztsnFootnote, TZTFootnoteItemInfo::StaticItemClass());
  RegisterItemClass(ztsnNoteReference, TZTNoteReferenceItemInfo::StaticItemClass());
}

}  // namespace zt
