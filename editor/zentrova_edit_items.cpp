// Single items at the caret (breaks, bullets, hotspots, pictures, controls, any item) and the
// caret item's properties, read and changed undoably.
#include <memory>
#include <string>

#include "editor/zentrova_edit.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "model/items/bullet_items.h"
#include "model/items/control_items.h"
#include "model/items/picture_items.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/controls.h"

namespace zt {

namespace {

// The caret item's index in the innermost open editor (holder); EZentrovaError(errWrongItemInfo)
// without one.
Integer CurrentItemNo(TCustomZentrovaEdit& edit, TCustomZentrovaEdit*& holder) {
  // The index counts within holder's document, not within that of the editor asked, so the two
  // have to be used together.
  holder = edit.TopLevelEditor();
  const Integer itemNo = holder->CurItemNo();
  if (itemNo < 0) TCustomZTData::ThrowWrongItemInfo();
  return itemNo;
}

}  // namespace

// ---- Insertion

bool TCustomZentrovaEdit::InsertItemR(const TZTRawByteString& Name, std::unique_ptr<TCustomZTItemInfo> Item) {
  // The insertion methods of this file for breaks, bullets, hotspots, pictures and controls end
  // here. The call is handed on to the innermost editor together with the ownership of the item,
  // and the frame is then opened on that editor's data.
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertItemR(Name, std::move(Item));
  // The null test comes first, so a missing item neither opens an undo group nor deletes the
  // selection.
  if (!Item || !BeforeInserting()) return false;  // a refused item is freed here
  // InsertFramedItem takes the text by non-const reference, so it works on a copy and the caller's
  // Name stays as it was.
  TZTRawByteString text = Name;
  return InsertFramedItem(Item, text);
}

// Brings Name into the encoding that the item's own Unicode flag announces, then goes on through
// InsertItemR. The flag has to be set correctly on the item before the call.
bool TCustomZentrovaEdit::InsertItem(const std::u16string& Name, std::unique_ptr<TCustomZTItemInfo> Item) {
  if (!Item) return false;
  TZTRawByteString raw;
  if (Item->ItemOptions.IsUnicode()) {
    raw = UnicodeToRaw(Name);
  } else {
    TCustomZTData& data = *TopLevelEditor()->ZTData;
    // The code page comes from the item's text style, resolved with its own ParaNo. A negative
    // StyleNo names no text style, so style 0 supplies the code page instead.
    const Integer styleNo = Item->StyleNo >= 0 ? data.GetActualStyle2(Item->StyleNo, Item->ParaNo) : 0;
    raw = platform::WideToAnsi(Name, data.GetStyleCodePage(styleNo));
  }
  return InsertItemR(raw, std::move(Item));
}

// The item is created for the innermost editor's ZTData, since that is the document it will enter;
// building it on this editor's data would tie it to the wrong one while an inner editor is open.
bool TCustomZentrovaEdit::InsertBreak(TZTStyleLength Width, TZTBreakStyle BreakStyle, platform::TColor Color) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  auto item = std::make_unique<TZTBreakItemInfo>(e->ZTData);
  item->LineWidth = Width;
  item->Style = BreakStyle;
  item->Color = Color;
  return e->InsertItemR({}, std::move(item));
}

bool TCustomZentrovaEdit::InsertBullet(Integer ImageIndex, platform::TCustomImageList* ImageList) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  // Bullets have no name, so the text is empty, and they are placed on the baseline, as hotspots
  // are below.
  return e->InsertItemR({}, std::make_unique<TZTBulletItemInfo>(e->ZTData, ImageIndex, ImageList, ztvaBaseline));
}

bool TCustomZentrovaEdit::InsertHotspot(Integer ImageIndex, Integer HotImageIndex,
                                        platform::TCustomImageList* ImageList) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  return e->InsertItemR(
      {}, std::make_unique<TZTHotspotItemInfo>(e->ZTData, ImageIndex, HotImageIndex, ImageList, ztvaBaseline));
}

namespace {

// Picture sizes are pixels; a sheet in twips gets them in twips.
std::unique_ptr<TCustomZTItemInfo> PreparePicture(TCustomZentrovaEdit& e, std::unique_ptr<TZTGraphicItemInfo> item) {
  // The conversion is done before the insertion, so the item enters the document with sizes
  // already in the sheet's units. Without a sheet the sizes stay in pixels.
  if (e.Style() && e.Style()->Units() == ztstuTwips) item->ConvertToDifferentUnits(ztstuTwips, nullptr, false);
  return item;
}

}  // namespace

bool TCustomZentrovaEdit::InsertPicture(const TZTAnsiString& Name, std::unique_ptr<platform::TGraphic> gr,
                                        TZTVAlign VAlign) {
  return InsertPictureItem(Name, std::move(gr), VAlign) != nullptr;
}

// Returns a pointer to the inserted item for further use by the caller, who does not own it. A
// refusal gives nullptr, because the item has then been freed and its address must not get out.
TCustomZTItemInfo* TCustomZentrovaEdit::InsertPictureItem(const TZTAnsiString& Name,
                                                          std::unique_ptr<platform::TGraphic> gr, TZTVAlign VAlign) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  auto item = std::make_unique<TZTGraphicItemInfo>(e->ZTData, std::move(gr), VAlign);
  // The address is taken before the move, after which item is empty.
  TCustomZTItemInfo* raw = item.get();  // a picture item is inserted as it is, never merged away
  return e->InsertItemR(Name, PreparePicture(*e, std::move(item))) ? raw : nullptr;
}

// Differs from InsertPictureItem in the class of the item and in reporting success only; the unit
// conversion is the same.
bool TCustomZentrovaEdit::InsertHotPicture(const TZTAnsiString& Name, std::unique_ptr<platform::TGraphic> gr,
                                           TZTVAlign VAlign) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  auto item = std::make_unique<TZTHotGraphicItemInfo>(e->ZTData, std::move(gr), VAlign);
  return e->InsertItemR(Name, PreparePicture(*e, std::move(item)));
}

bool TCustomZentrovaEdit::InsertControl(const TZTAnsiString& Name, std::unique_ptr<platform::TControl> ctrl,
                                        TZTVAlign VAlign) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (ctrl) {
    // Hidden before it gets its parent, so that it cannot appear in the editor window before it
    // has been placed.
    ctrl->Hide();
    ctrl->SetParent(e);
  }
  // release() hands the control over to the item as a plain pointer; from here on this method no
  // longer frees it. Without a control the item is still built, with a null pointer.
  return e->InsertItemR(Name, std::make_unique<TZTControlItemInfo>(e->ZTData, ctrl.release(), VAlign));
}

// A negative ItemNo stands for the caret item of the innermost editor, while any other number
// counts in this editor's own document even if an inner editor is open. Editor and index are
// therefore chosen by the same test.
void TCustomZentrovaEdit::ConvertToPicture(Integer ItemNo) {
  TCustomZentrovaEdit* e = ItemNo < 0 ? TopLevelEditor() : this;
  e->EditData().ConvertPictureKind(ItemNo < 0 ? e->CurItemNo() : ItemNo, false);
}

void TCustomZentrovaEdit::ConvertToHotPicture(Integer ItemNo) {
  TCustomZentrovaEdit* e = ItemNo < 0 ? TopLevelEditor() : this;
  // The same choice of editor and index as in ConvertToPicture; only the last argument, the target
  // kind, differs.
  e->EditData().ConvertPictureKind(ItemNo < 0 ? e->CurItemNo() : ItemNo, true);
}

// ---- The caret item

TCustomZTItemInfo* TCustomZentrovaEdit::GetCurrentItem() {
  TCustomZentrovaEdit* holder = TopLevelEditor();
  const Integer itemNo = holder->CurItemNo();
  return itemNo >= 0 ? holder->ZTData->GetItem(itemNo) : nullptr;
}

TZTTag TCustomZentrovaEdit::GetCurrentTag() {
  TCustomZTItemInfo* item = GetCurrentItem();
  // An empty tag can mean either an item without a tag or no caret item; call GetCurrentItem where
  // the difference matters.
  return item ? item->Tag : TZTTag{};
}

namespace {

// The caret item's number in the innermost open editor (made ready for editing), or -1.
Integer PreparedCurItemNo(TCustomZentrovaEdit& edit, TCustomZentrovaEdit*& holder) {
  holder = edit.TopLevelEditor();
  // The index is read after PrepareForEdit, so it fits the items as that call leaves them.
  // Swapping the two lines could give a number from before the preparation.
  holder->EditData().PrepareForEdit();
  return holder->CurItemNo();
}

}  // namespace

// Like its A and R variants below, gives an empty string when there is no caret item, so an empty
// result does not prove that an empty item is there.
std::u16string TCustomZentrovaEdit::GetCurrentItemTextW() {
  TCustomZentrovaEdit* holder = nullptr;
  const Integer itemNo = PreparedCurItemNo(*this, holder);
  return itemNo >= 0 ? holder->ZTData->GetItemTextW(itemNo) : std::u16string{};
}

TZTAnsiString TCustomZentrovaEdit::GetCurrentItemTextA() {
  TCustomZentrovaEdit* holder = nullptr;
  const Integer itemNo = PreparedCurItemNo(*this, holder);
  return itemNo >= 0 ? holder->ZTData->GetItemTextA(itemNo) : TZTAnsiString{};
}

TZTRawByteString TCustomZentrovaEdit::GetCurrentItemTextR() {
  TCustomZentrovaEdit* holder = nullptr;
  const Integer itemNo = PreparedCurItemNo(*this, holder);
  return itemNo >= 0 ? holder->ZTData->GetItemTextR(itemNo) : TZTRawByteString{};
}

void TCustomZentrovaEdit::GetCurrentTextInfo(std::u16string& AText, TZTTag& ATag) {
  TCustomZentrovaEdit* holder = nullptr;
  const Integer itemNo = PreparedCurItemNo(*this, holder);
  // Unlike the plain text getters, this one throws without a caret item, and does so before AText
  // and ATag are touched.
  if (itemNo < 0) throw EZentrovaError(errWrongItemInfo);
  holder->ZTData->GetTextInfo(itemNo, AText, ATag);
}

// Line and Column stay 0 when no position can be given. A valid column counts from 1: with 5
// entries in CharEnds the offsets 0 to 4 are accepted and give columns 1 to 5.
void TCustomZentrovaEdit::GetCurrentLineCol(Integer& Line, Integer& Column) {
  TZTEditZTData& data = TopLevelEditor()->EditData();
  Line = 0;
  Column = 0;
  const Integer itemNo = data.GetCurItemNo();
  if (itemNo < 0 || data.CaretOffs < 0 || data.CaretOffs >= data.CharEnds.Count()) return;
  Line = zt::GetLineNo(data, itemNo, data.GetOffsetInCurItem());
  Column = data.CaretOffs + 1;
}

// This getter and the Info getters for breaks, bullets, hotspots, pictures and controls go through
// CurrentItemNo and so throw without a caret item.
TZTVAlign TCustomZentrovaEdit::GetCurrentItemVAlign() {
  TCustomZentrovaEdit* holder = nullptr;
  const Integer itemNo = CurrentItemNo(*this, holder);
  return holder->ZTData->GetItemVAlign(itemNo);
}

// False means either that there is no caret item or that the item did not supply the property. In
// the first case Value is left as the caller passed it.
bool TCustomZentrovaEdit::GetCurrentItemExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) {
  TCustomZTItemInfo* item = GetCurrentItem();
  return item && item->GetExtraIntProperty(Prop, Value);
}

bool TCustomZentrovaEdit::GetCurrentItemExtraStrProperty(TZTExtraItemStrProperty Prop, std::u16string& Value) {
  TCustomZTItemInfo* item = GetCurrentItem();
  return item && item->GetExtraStrProperty(Prop, Value);
}

void TCustomZentrovaEdit::GetCurrentBreakInfo(TZTStyleLength& AWidth, TZTBreakStyle& AStyle, platform::TColor& AColor,
                                              TZTTag& ATag) {
  TCustomZentrovaEdit* holder = nullptr;
  const Integer itemNo = CurrentItemNo(*this, holder);
  // CurrentItemNo has only made sure that an item exists; its kind is left to GetBreakInfo. The
  // same division holds for the four getters that follow.
  holder->ZTData->GetBreakInfo(itemNo, AWidth, AStyle, AColor, ATag);
}

void TCustomZentrovaEdit::GetCurrentBulletInfo(TZTAnsiString& AName, Integer& AImageIndex,
                                               platform::TCustomImageList*& AImageList, TZTTag& ATag) {
  TCustomZentrovaEdit* holder = nullptr;
  const Integer itemNo = CurrentItemNo(*this, holder);
  holder->ZTData->GetBulletInfo(itemNo, AName, AImageIndex, AImageList, ATag);
}

void TCustomZentrovaEdit::GetCurrentHotspotInfo(TZTAnsiString& AName, Integer& AImageIndex, Integer& AHotImageIndex,
                                                platform::TCustomImageList*& AImageList, TZTTag& ATag) {
  TCustomZentrovaEdit* holder = nullptr;
  const Integer itemNo = CurrentItemNo(*this, holder);
  holder->ZTData->GetHotspotInfo(itemNo, AName, AImageIndex, AHotImageIndex, AImageList, ATag);
}

void TCustomZentrovaEdit::GetCurrentPictureInfo(TZTAnsiString& AName, platform::TGraphic*& Agr, TZTVAlign& AVAlign,
                                                TZTTag& ATag) {
  TCustomZentrovaEdit* holder = nullptr;
  const Integer itemNo = CurrentItemNo(*this, holder);
  holder->ZTData->GetPictureInfo(itemNo, AName, Agr, AVAlign, ATag);
}

void TCustomZentrovaEdit::GetCurrentControlInfo(TZTAnsiString& AName, platform::TControl*& Actrl, TZTVAlign& AVAlign,
                                                TZTTag& ATag) {
  TCustomZentrovaEdit* holder = nullptr;
  const Integer itemNo = CurrentItemNo(*this, holder);
  holder->ZTData->GetControlInfo(itemNo, AName, Actrl, AVAlign, ATag);
}

// ---- Changing the caret item

void TCustomZentrovaEdit::SetItemTextEdW(Integer ItemNo, const std::u16string& s) {
  // The text is first brought into the item's own format, so the W and A variants share the edit
  // made by SetItemTextEdR. ItemNo counts in this editor's document, with no forwarding to an
  // inner editor.
  SetItemTextEdR(ItemNo, ZTData->GetTextInItemFormatW(ItemNo, s));
}

void TCustomZentrovaEdit::SetItemTextEdA(Integer ItemNo, const TZTAnsiString& s) {
  SetItemTextEdR(ItemNo, ZTData->GetTextInItemFormatA(ItemNo, s));
}

void TCustomZentrovaEdit::SetCurrentItemTextW(const std::u16string& s) {
  TCustomZentrovaEdit* e = nullptr;
  // PreparedCurItemNo sets e inside the condition, before the edit is called on it. Without a
  // caret item nothing happens, and no exception is thrown.
  if (const Integer itemNo = PreparedCurItemNo(*this, e); itemNo >= 0) e->SetItemTextEdW(itemNo, s);
}

void TCustomZentrovaEdit::SetCurrentItemTextA(const TZTAnsiString& s) {
  TCustomZentrovaEdit* e = nullptr;
  if (const Integer itemNo = PreparedCurItemNo(*this, e); itemNo >= 0) e->SetItemTextEdA(itemNo, s);
}

void TCustomZentrovaEdit::SetCurrentItemTextR(const TZTRawByteString& s) {
  TCustomZentrovaEdit* e = nullptr;
  if (const Integer itemNo = PreparedCurItemNo(*this, e); itemNo >= 0) e->SetItemTextEdR(itemNo, s);
}

// Opens a pair with EndCurrentItemModify. ItemData carries what the first call noted to the
// second, so the caller has to keep it unchanged; it is 0 when there is no caret item.
void TCustomZentrovaEdit::BeginCurrentItemModify(Integer& ItemData) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  ItemData = 0;
  if (const Integer itemNo = e->CurItemNo(); itemNo >= 0) e->EditData().BeginItemModify(itemNo, ItemData);
}

void TCustomZentrovaEdit::EndCurrentItemModify(Integer ItemData) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  // The caret item is looked up afresh here, so the caret must still be on the item that
  // BeginCurrentItemModify saw, or ItemData would be applied to another one.
  if (const Integer itemNo = e->CurItemNo(); itemNo >= 0) e->EditData().EndItemModify(itemNo, ItemData);
}

void TCustomZentrovaEdit::SetCurrentTag(const TZTTag& ATag) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  // The setters for tag, alignment and extra properties do nothing when there is no caret item, so
  // a caller that has to know should ask GetCurrentItem first.
  if (const Integer itemNo = e->CurItemNo(); itemNo >= 0) e->EditData().SetItemTagEd(itemNo, ATag);
}

void TCustomZentrovaEdit::SetCurrentItemVAlign(TZTVAlign VAlign) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (const Integer itemNo = e->CurItemNo(); itemNo >= 0) e->EditData().SetItemVAlignEd(itemNo, VAlign);
}

void TCustomZentrovaEdit::SetCurrentItemExtraIntProperty(TZTExtraItemProperty Prop, Integer Value,
                                                         bool AutoReformat) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (const Integer itemNo = e->CurItemNo(); itemNo >= 0)
    e->EditData().SetItemExtraIntPropertyEd(itemNo, Prop, Value, AutoReformat);
}

void TCustomZentrovaEdit::SetCurrentItemExtraStrProperty(TZTExtraItemStrProperty Prop, const std::u16string& Value,
                                                         bool AutoReformat) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (const Integer itemNo = e->CurItemNo(); itemNo >= 0)
    e->EditData().SetItemExtraStrPropertyEd(itemNo, Prop, Value, AutoReformat);
}

void TCustomZentrovaEdit::SetCurrentBreakInfo(TZTStyleLength AWidth, TZTBreakStyle AStyle, platform::TColor AColor,
                                              const TZTTag& ATag) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  // The number goes on as it is, so the case of no caret item, a negative number, is left to
  // SetBreakInfoEd. The other Info setters below pass it in the same way.
  e->EditData().SetBreakInfoEd(e->CurItemNo(), AWidth, AStyle, AColor, ATag);
}

void TCustomZentrovaEdit::SetCurrentBulletInfo(const TZTAnsiString& AName, Integer AImageIndex, const TZTTag& ATag) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  e->EditData().SetBulletInfoEd(e->CurItemNo(), AName, AImageIndex, ATag);
}

void TCustomZentrovaEdit::SetCurrentHotspotInfo(const TZTAnsiString& AName, Integer AImageIndex,
                                                Integer AHotImageIndex, const TZTTag& ATag) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  e->EditData().SetHotspotInfoEd(e->CurItemNo(), AName, AImageIndex, AHotImageIndex, ATag);
}

// Takes over the graphic: it is moved on into the edit data, and the caller's pointer is empty
// afterwards.
void TCustomZentrovaEdit::SetCurrentPictureInfo(const TZTAnsiString& AName, std::unique_ptr<platform::TGraphic> Agr,
                                                TZTVAlign AVAlign, const TZTTag& ATag) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  e->EditData().SetPictureInfoEd(e->CurItemNo(), AName, std::move(Agr), AVAlign, ATag);
}

void TCustomZentrovaEdit::SetCurrentControlInfo(const TZTAnsiString& AName, TZTVAlign AVAlign, const TZTTag& ATag) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  e->EditData().SetControlInfoEd(e->CurItemNo(), AName, AVAlign, ATag);
}

// ItemNo counts in this editor's document; ResizeCurrentControl is the variant that looks for the
// innermost editor.
void TCustomZentrovaEdit::ResizeControl(Integer ItemNo, Integer NewWidth, Integer NewHeight) {
  TZTEditZTData& data = EditData();
  // The same size changes nothing: no step and no change announced.
  auto* item = ItemNo >= 0 && ItemNo < data.ItemCount() ? dynamic_cast<TZTControlItemInfo*>(data.GetItem(ItemNo))
                                                        : nullptr;
  platform::TControl* control = item ? item->Control() : nullptr;
  // Both sides have to match: for a control of 100 by 20, a request for 100 by 20 returns here,
  // while 100 by 21 goes on to an undo step.
  if (control && control->Width() == NewWidth && control->Height() == NewHeight) return;
  // The undo sequence is begun before Do_Resize, so that the resize is recorded in a step of its
  // own.
  data.BeginUndoSequence(ztutModifyItem, true);
  data.Do_Resize(ItemNo, NewWidth, NewHeight, true);
  data.Change();
}

void TCustomZentrovaEdit::ResizeCurrentControl(Integer NewWidth, Integer NewHeight) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  // Index and call use the same editor e, since the caret item's number has meaning only in its
  // document.
  e->ResizeControl(e->CurItemNo(), NewWidth, NewHeight);
}

void TCustomZentrovaEdit::AdjustControlPlacement(Integer ItemNo) { EditData().AdjustControlPlacement(ItemNo); }

// Finds the control at whatever depth it lies: the call first goes down through the open inner
// editors, then each level searches its own items. A level that does not hold the control gets a
// negative number and does nothing.
void TCustomZentrovaEdit::AdjustControlPlacement2(platform::TControl* Control) {
  if (auto* inner = dynamic_cast<TCustomZentrovaEdit*>(InplaceEditor())) inner->AdjustControlPlacement2(Control);
  const Integer itemNo = EditData().FindControlItemNo(Control);
  if (itemNo >= 0) EditData().AdjustControlPlacement(itemNo);
}

// ---- Checkpoints, splitting, page breaks

void TCustomZentrovaEdit::InsertCheckpoint(const TZTTag& ATag, const std::u16string& AName, bool ARaiseEvent) {
  TopLevelEditor()->EditData().InsertCheckpoint(ATag, AName, ARaiseEvent);
}

TZTCPInfo* TCustomZentrovaEdit::GetCurrentCheckpoint() {
  TCustomZTItemInfo* item = GetCurrentItem();
  // The pointer is borrowed from the item, which owns the checkpoint. It is nullptr both without a
  // caret item and for an item that has no checkpoint.
  return item ? item->Checkpoint.get() : nullptr;
}

TZTCPInfo* TCustomZentrovaEdit::GetCheckpointAtCaret() {
  TCustomZentrovaEdit* e = TopLevelEditor();
  // Asks for the item that starts at the caret, which need not be the caret item used by
  // GetCurrentCheckpoint.
  const Integer itemNo = e->EditData().ItemStartingAtCaret();
  return itemNo >= 0 ? e->ZTData->GetItem(itemNo)->Checkpoint.get() : nullptr;
}

void TCustomZentrovaEdit::SetCurrentCheckpointInfo(const TZTTag& ATag, const std::u16string& AName,
                                                   bool ARaiseEvent) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  e->EditData().SetCheckpointInfoEd(e->CurItemNo(), ATag, AName, ARaiseEvent);
}

void TCustomZentrovaEdit::RemoveCurrentCheckpoint() {
  TCustomZentrovaEdit* e = TopLevelEditor();
  e->EditData().RemoveCheckpointEd(e->CurItemNo());
}

void TCustomZentrovaEdit::RemoveCheckpointAtCaret() {
  TCustomZentrovaEdit* e = TopLevelEditor();
  // Uses the same lookup as GetCheckpointAtCaret, so the checkpoint that method reports is the one
  // addressed here.
  e->EditData().RemoveCheckpointEd(e->EditData().ItemStartingAtCaret());
}

void TCustomZentrovaEdit::SplitAtCaret() {
  TCustomZentrovaEdit* e = TopLevelEditor();
  // The permission is asked before anything is altered, so a refusal leaves the document as it was
  // and announces no change.
  if (!e->BeforeChange(false)) return;
  e->EditData().SplitAtCaret();
  e->Change();
  e->Invalidate();
}

// Page breaks are handled in this editor's own document only: while an inner editor is open the
// call beeps and does nothing instead of being forwarded, as most other commands here are.
// RemoveCurrentPageBreak keeps the same rule.
void TCustomZentrovaEdit::InsertPageBreak() {
  if (TopLevelEditor() != this) {
    EditData().Beep();
    return;
  }
  if (!BeforeChange(false)) return;
  EditData().InsertPageBreak();
}

void TCustomZentrovaEdit::RemoveCurrentPageBreak() {
  if (TopLevelEditor() != this) {
    EditData().Beep();
    return;
  }
  if (!BeforeChange(false)) return;
  EditData().RemoveCurrentPageBreak();
}

// Sets on which sides a paragraph has to start below floating boxes. It finds the start of the
// paragraph section from the selection, compares the flags there with the wanted ones, and formats
// the document again only if the line can really move.
void TCustomZentrovaEdit::ClearTextFlow(bool Left, bool Right) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->ClearTextFlow(Left, Right);
  if (!BeforeChange(false)) return;
  TZTEditZTData& data = EditData();
  Integer startNo = -1, startOffs = 0, endNo = -1, endOffs = 0;
  zt::GetSelectionBounds(data, startNo, startOffs, endNo, endOffs, true);
  // The start number was preset to -1, so a negative one means that there is no position to work
  // from. Leaving here comes before any undo group is opened.
  if (startNo < 0) return;
  Integer first = 0, last = 0;
  data.ExpandToParaSection(startNo, endNo, first, last);
  // In a list the paragraph begins with its marker, so the present flags are read from there: with
  // a marker at item 4 and first at 5, item 4 is asked. The test for first > 0 keeps the lookup
  // from reaching item -1.
  const TCustomZTItemInfo* flags = data.GetItem(first > 0 && data.GetItem(first - 1)->StyleNo == ztsnListMarker
                                                   ? first - 1
                                                   : first);
  if (flags->SameAsPrev() || (flags->ClearLeft() == Left && flags->ClearRight() == Right)) return;  // no empty group
  // Has to be read before Do_ClearTextFlow changes the flags, as the decision about reformatting
  // below depends on the old state.
  const bool wasCleared = flags->ClearLeft() || flags->ClearRight();
  data.BeginUndoSequence(ztutModifyItem, true);
  data.Do_ClearTextFlow(first, Left, Right);
  // The line moves only when it lies beside floating boxes, or lay below them because of the
  // flags it had (taking them away lets it flow back up).
  Integer di = FindDrawItemByItem(data, first);
  while (di > 0 && !data.DrawItems[di]->FromNewLine) --di;
  // The loop has stepped back to the draw item that opens the line, and FloatingAboveUsed is read
  // from that one. If the item has no draw item, di is negative, and only the old flags can ask
  // for a new layout.
  if (wasCleared || (di >= 0 && data.DrawItems[di]->FloatingAboveUsed))
    Reformat();
  // Announced after any reformatting, so that whoever reacts to the change finds the new layout.
  Change();
  Invalidate();
}

}  // namespace zt
