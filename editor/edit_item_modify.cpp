// Changing an item in place: its minimal width is taken before and compared after, so that the
// reformat covers the whole document only when the change reached the document width. Every
// change goes through the undoable primitives and ends with Change, so Modified and the redo
// list follow it whether the caller lays the item out again or not.
#include <algorithm>

#include "editor/edit_data.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "foundation/zt_error.h"
#include "layout/draw_item_lookup.h"
#include "layout/min_widths.h"
#include "model/items/bullet_items.h"
#include "model/items/control_items.h"
#include "model/items/picture_items.h"
#include "model/items/tab_items.h"
#include "platform/graphics/graphic.h"

namespace zt {

namespace {

// A new item of the same class as the one at ItemNo, carrying all its properties.
template <class T>
std::unique_ptr<T> CopyOfItem(TCustomZTData& data, Integer ItemNo) {
  // The downcast relies on CreateCopy returning an object of the source's own class; release only
  // passes ownership to the typed pointer.
  std::unique_ptr<TCustomZTItemInfo> copy = data.GetItemAs<T>(ItemNo).CreateCopy(&data, false);
  return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

}  // namespace

// Must run before the first change to the item, since the width it stores is what EndItemModify
// compares with. It opens no undo step, so callers do that themselves.
void TZTEditZTData::BeginItemModify(Integer ItemNo, Integer& ModifyData) {
  ModifyData = CalculateMinItemWidthPlusEx(*this, ItemNo);
}

// Uses the selection as it is after the change. A caller whose change can invalidate the selection
// offsets stores and corrects them itself, then calls EndItemModifyEx.
void TZTEditZTData::EndItemModify(Integer ItemNo, Integer ModifyData) {
  Integer startNo = -1, endNo = -1, startOffs = 0, endOffs = 0;
  StoreSelBounds(*this, startNo, endNo, startOffs, endOffs, false);
  EndItemModifyEx(ItemNo, ModifyData, startNo, startOffs, endNo, endOffs);
}

void TZTEditZTData::EndItemModifyEx(Integer ItemNo, Integer ModifyData, Integer SelStartNo, Integer SelStartOffs,
                                    Integer SelEndNo, Integer SelEndOffs) {
  const Integer width = CalculateMinItemWidthPlusEx(*this, ItemNo);
  // A full layout is needed only if the width changed and the item either may have set the
  // document width or now exceeds it. With DocumentWidth 600, going from 200 to 300 stays partial,
  // while 600 to 300 and 300 to 700 are full.
  const bool full = width != ModifyData && (ModifyData >= DocumentWidth || width > DocumentWidth);
  ReformatEx(full, false, false, ItemNo, false, SelStartNo, SelStartOffs, SelEndNo, SelEndOffs);
}

void TZTEditZTData::SetItemExtraIntPropertyEd(Integer ItemNo, TZTExtraItemProperty Prop, Integer Value,
                                              bool AutoReformat) {
  Integer old = 0;
  // An item without this property, or one that already has the value, ends here with no undo step
  // and no Change.
  if (!GetItem(ItemNo)->GetExtraIntProperty(Prop, old) || old == Value) return;
  // BeforeChange can refuse the edit, so it is asked before an undo sequence is begun.
  if (!BeforeChange(false)) return;
  BeginUndoSequence(ztutModifyItem, true);
  Integer modifyData = 0;
  // Without AutoReformat nothing is measured or laid out, which leaves the layout to the caller.
  if (AutoReformat) BeginItemModify(ItemNo, modifyData);
  Do_ExtraIntProperty(ItemNo, Prop, Value);
  if (AutoReformat) EndItemModify(ItemNo, modifyData);
  Change();
}

void TZTEditZTData::SetItemExtraStrPropertyEd(Integer ItemNo, TZTExtraItemStrProperty Prop,
                                              const std::u16string& Value, bool AutoReformat) {
  std::u16string old;
  if (!GetItem(ItemNo)->GetExtraStrProperty(Prop, old) || old == Value) return;
  if (!BeforeChange(false)) return;
  BeginUndoSequence(ztutModifyItem, true);
  Do_ExtraStrProperty(ItemNo, Prop, Value);
  // String properties get a repaint only; no width is compared and no lines are rebuilt.
  if (AutoReformat) Invalidate();
  Change();
}

void TZTEditZTData::SetItemTextEdR(Integer ItemNo, const TZTRawByteString& s) {
  if (!BeforeChange(false)) return;
  BeginUndoSequence(ztutModifyItem, true);
  Integer startNo = -1, endNo = -1, startOffs = 0, endOffs = 0;
  // The selection is read while its offsets still fit the old text.
  StoreSelBounds(*this, startNo, endNo, startOffs, endOffs, false);
  Integer modifyData = 0;
  BeginItemModify(ItemNo, modifyData);
  Do_ChangeTextR(ItemNo, s);
  TCustomZTItemInfo* item = GetItem(ItemNo);
  // This is the last valid offset in the item: 4 for the text "abc", 1 for a non-text item. A
  // selection end at 9 is pulled back to 4, and ends lying in other items are left alone.
  const Integer after = item->StyleNo >= 0 ? ItemTextLength(item->ItemText, item->ItemOptions) + 1 : 1;
  if (startNo == ItemNo) startOffs = std::min(startOffs, after);
  if (endNo == ItemNo) endOffs = std::min(endOffs, after);
  LaterSetBackLiveSpellingTo(ItemNo, 0, true);
  EndItemModifyEx(ItemNo, modifyData, startNo, startOffs, endNo, endOffs);
  Change();
}

void TZTEditZTData::SetItemTagEd(Integer ItemNo, const TZTTag& ATag) {
  // Equal tags leave no undo step. A changed tag is recorded but causes no layout or repaint here.
  if (AreTagsEqual(GetItem(ItemNo)->Tag, ATag)) return;
  if (!BeforeChange(false)) return;
  BeginUndoSequence(ztutTag, true);
  Do_Tag(ItemNo, ATag, true);
  Change();
}

void TZTEditZTData::SetItemVAlignEd(Integer ItemNo, TZTVAlign VAlign) {
  // The comparison comes first, so an unchanged alignment does not even reach BeforeChange.
  if (GetItemVAlign(ItemNo) == VAlign || !BeforeChange(false)) return;
  BeginUndoSequence(ztutModifyItem, true);
  Integer modifyData = 0;
  BeginItemModify(ItemNo, modifyData);
  Do_ChangeVAlign(ItemNo, VAlign);
  EndItemModify(ItemNo, modifyData);
  Change();
}

namespace {

// Puts Item in place of the item at ItemNo as one ztutModifyItem step and lays it out again.
void ReplaceDescription(TZTEditZTData& data, Integer ItemNo, const TZTRawByteString& Name,
                        std::unique_ptr<TCustomZTItemInfo> Item) {
  // Callers must have passed BeforeChange already. The item is addressed by index throughout,
  // because the object at ItemNo is another one after Do_ModifyItem.
  data.BeginUndoSequence(ztutModifyItem, true);
  Integer modifyData = 0;
  data.BeginItemModify(ItemNo, modifyData);
  data.Do_ModifyItem(ItemNo, Name, Item);
  data.EndItemModify(ItemNo, modifyData);
  data.Change();
  data.Invalidate();
}

}  // namespace

void TZTEditZTData::SetBreakInfoEd(Integer ItemNo, TZTStyleLength AWidth, TZTBreakStyle AStyle,
                                   platform::TColor AColor, const TZTTag& ATag) {
  // The changes are made on a copy, so the document's item stays untouched until
  // ReplaceDescription, and a refusal merely frees the copy.
  std::unique_ptr<TZTBreakItemInfo> item = CopyOfItem<TZTBreakItemInfo>(*this, ItemNo);
  if (!BeforeChange(false)) return;
  item->LineWidth = AWidth;
  item->Style = AStyle;
  item->Color = AColor;
  item->Tag = ATag;
  ReplaceDescription(*this, ItemNo, GetItem(ItemNo)->ItemText, std::move(item));
}

void TZTEditZTData::SetBulletInfoEd(Integer ItemNo, const TZTAnsiString& AName, Integer AImageIndex,
                                    const TZTTag& ATag) {
  std::unique_ptr<TZTBulletItemInfo> item = CopyOfItem<TZTBulletItemInfo>(*this, ItemNo);
  // A hotspot is also a bullet, so the typed copy accepts it; it is rejected here before any undo
  // step exists.
  if (dynamic_cast<TZTHotspotItemInfo*>(item.get())) throw EZentrovaError(errWrongItemInfo);
  if (!BeforeChange(false)) return;
  // Alt is no argument of this method, so the current item's value is kept.
  item->Alt = static_cast<TZTBulletItemInfo*>(GetItem(ItemNo))->Alt;
  item->ImageIndex = AImageIndex;
  item->Tag = ATag;
  ReplaceDescription(*this, ItemNo, AName, std::move(item));
}

void TZTEditZTData::SetHotspotInfoEd(Integer ItemNo, const TZTAnsiString& AName, Integer AImageIndex,
                                     Integer AHotImageIndex, const TZTTag& ATag) {
  // The same sequence as for a bullet, with the image index for the hot state added.
  std::unique_ptr<TZTHotspotItemInfo> item = CopyOfItem<TZTHotspotItemInfo>(*this, ItemNo);
  if (!BeforeChange(false)) return;
  item->Alt = static_cast<TZTHotspotItemInfo*>(GetItem(ItemNo))->Alt;
  item->ImageIndex = AImageIndex;
  item->HotImageIndex = AHotImageIndex;
  item->Tag = ATag;
  ReplaceDescription(*this, ItemNo, AName, std::move(item));
}

void TZTEditZTData::SetPictureInfoEd(Integer ItemNo, const TZTAnsiString& AName,
                                     std::unique_ptr<platform::TGraphic> Agr, TZTVAlign AVAlign, const TZTTag& ATag) {
  // The copy holds a copy of the current picture, which the old item keeps for undo.
  std::unique_ptr<TZTGraphicItemInfo> item = CopyOfItem<TZTGraphicItemInfo>(*this, ItemNo);
  if (!BeforeChange(false)) return;
  // A null Agr keeps the copied picture, so the name, alignment and tag can be changed alone.
  if (Agr) item->SetImage(std::move(Agr));
  item->VAlign = AVAlign;
  // The copied options are replaced by the defaults instead of being carried over.
  item->ItemOptions = TZTItemOptions{};
  item->Tag = ATag;
  ReplaceDescription(*this, ItemNo, AName, std::move(item));
}

void TZTEditZTData::SetControlInfoEd(Integer ItemNo, const TZTAnsiString& AName, TZTVAlign AVAlign,
                                     const TZTTag& ATag) {
  auto& item = GetItemAs<TZTControlItemInfo>(ItemNo);
  if (!BeforeChange(false)) return;
  // Compared before Do_ChangeVAlign, after which item would already show the new alignment.
  const bool realign = item.VAlign != AVAlign;
  BeginUndoSequence(ztutModifyItem, true);
  // SetItemTagEd begins an undo sequence of its own, so group mode is on to keep the text,
  // alignment and tag changes together as one step.
  SetUndoGroupMode(true);
  try {
    Do_ChangeTextR(ItemNo, AName);
    Do_ChangeVAlign(ItemNo, AVAlign);
    SetItemTagEd(ItemNo, ATag);
  } catch (...) {
    // Group mode has to end on an exception as well, or later edits would still be grouped.
    SetUndoGroupMode(false);
    throw;
  }
  SetUndoGroupMode(false);
  // Only a new alignment leads to a layout; a new name or tag does not.
  if (realign) Reformat(false, false, true, ItemNo, false);
  Change();
}

void TZTEditZTData::ConvertPictureKind(Integer ItemNo, bool ToHotPicture) {
  const Integer from = ToHotPicture ? ztsnPicture : ztsnHotPicture;
  // An index out of range or an item of another kind is ignored, so converting a picture a second
  // time changes nothing.
  if (ItemNo < 0 || ItemNo >= ItemCount() || GetItem(ItemNo)->StyleNo != from) return;
  if (!BeforeChange(false)) return;
  BeginUndoSequence(ztutModifyItem, true);
  SetUndoGroupMode(true);
  std::unique_ptr<TCustomZTItemInfo> item;
  if (ToHotPicture)
    item = std::make_unique<TZTHotGraphicItemInfo>(this);
  else
    item = std::make_unique<TZTGraphicItemInfo>(this);
  try {
    Do_ReplaceItem(ItemNo, item);
  } catch (...) {
    SetUndoGroupMode(false);
    throw;
  }
  SetUndoGroupMode(false);
  // The replacement is followed by a repaint only, without measuring or laying out the item again.
  Invalidate();
  Change();
}

}  // namespace zt
