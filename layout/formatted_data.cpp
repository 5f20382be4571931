/*
 * Keeps the state a document gains once its items are laid out, and hands layout itself to
 * FormatDocument. Selection, hover and capture refer to drawing items or items by number or
 * pointer, so ClearTemporal and Clear must drop them before what they refer to goes away. Format_
 * sets up measuring for one pass and skips that work when the pass would end at once. Canvas, font
 * cache, hint and permission questions climb to a root document, with a self-check that ends the
 * recursion there.
 */
#include "layout/formatted_data.h"

#include <algorithm>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/font_info_cache.h"
#include "layout/format_pass.h"
#include "layout/min_widths.h"
#include "layout/pass_measuring.h"
#include "platform/ui/controls.h"

namespace zt {

// ---- TZTSelectingInfo

void TZTSelectingInfo::InitE(TZTSelectingState ASWordState) {
  // The moving end starts on the anchor's word, so the selection begins as that single word.
  // Except in paragraph mode, only the anchor takes the given state; the moving end starts inside
  // a word.
  DrawItemENo = DrawItemSNo;
  DrawItemEOffs = DrawItemSOffs;
  DrawItemEWordOffs1 = DrawItemSWordOffs1;
  DrawItemEWordOffs2 = DrawItemSWordOffs2;
  if (ASWordState == ztsesParaMode) {
    SWordState = EWordState = ztsesParaMode;
  } else {
    SWordState = ASWordState;
    EWordState = ztsesInWord;
  }
}

// Both bounds are inclusive: with word bounds 3 and 7 in the same drawing item, 3 and 7 are in the
// word, 8 is below it and 2 above.
bool TZTSelectingInfo::IsInSWord(Integer no, Integer offs) const {
  return no == DrawItemSNo && offs >= DrawItemSWordOffs1 && offs <= DrawItemSWordOffs2;
}

bool TZTSelectingInfo::IsBelowSWord(Integer no, Integer offs) const {
  return no > DrawItemSNo || (no == DrawItemSNo && offs > DrawItemSWordOffs2);
}

bool TZTSelectingInfo::IsAboveSWord(Integer no, Integer offs) const {
  return no < DrawItemSNo || (no == DrawItemSNo && offs < DrawItemSWordOffs1);
}

bool TZTSelectingInfo::AreWordsEqual() const {
  return DrawItemENo == DrawItemSNo && DrawItemEWordOffs1 == DrawItemSWordOffs1 &&
         DrawItemEWordOffs2 == DrawItemSWordOffs2;
}

bool TZTSelectingInfo::IsEWord(Integer no, Integer offs1, Integer offs2) const {
  return no == DrawItemENo && offs1 == DrawItemEWordOffs1 && offs2 == DrawItemEWordOffs2;
}

// True when the pointer turns back towards the anchor word without reaching it. With the word at
// 10..15 and the moving end at 30 in one drawing item, 25 gives true, while 35 (further out) and
// 12 (in the word) give false.
bool TZTSelectingInfo::IsEFreeStateNeeded(Integer no, Integer offs) const {
  const bool afterE = no > DrawItemENo || (no == DrawItemENo && offs > DrawItemEOffs);
  const bool beforeE = no < DrawItemENo || (no == DrawItemENo && offs < DrawItemEOffs);
  return (IsAboveSWord(no, offs) && afterE) || (IsBelowSWord(no, offs) && beforeE);
}

// ---- TCustomZTFormattedData

TCustomZTFormattedData::TCustomZTFormattedData(bool sharesItems) : TCustomZTData(sharesItems) {}

TCustomZTFormattedData::~TCustomZTFormattedData() {
  // ClearTemporal asks the (already destroyed) concrete container for margins; only the
  // layout is dropped here.
  DrawItems.Clear();
}

void TCustomZTFormattedData::SetPartialSelectedItem(TCustomZTItemInfo* value) {
  if (value == FPartialSelectedItem) return;
  // Must run while FPartialSelectedItem still names the old item: that is how the old item is told
  // to drop its inner selection.
  Deselect(value, true);
  FPartialSelectedItem = value;
  DoSelect();
}

void TCustomZTFormattedData::GetScreenAndDevice(platform::TCanvas* canvas, TZTScreenAndDevice& sad) {
  TZTStyle* style = GetZTStyle();
  InitScreenAndDevice(sad, canvas, style ? style->GraphicInterface() : nullptr);
}

bool TCustomZTFormattedData::GetFirstParaListNoAndLevel(Integer& listNo, Integer& level) {
  listNo = level = -1;
  return false;
}

// Leaves the selection bounds alone: Clear deselects first, and a resize pass stores them
// beforehand and restores them afterwards. With LastItemFormatted at -1, IsFormatted turns false
// unless the document has no items.
void TCustomZTFormattedData::ClearTemporal() {
  DrawItems.Clear();
  ClearJumps(false);
  nJmps = 0;
  FActiveItem = nullptr;
  FCaptureMouseItem = nullptr;
  LastDIMovedAbove = -1;
  State.Exclude(ztstMakingSelection);
  State.Exclude(ztstLineSelection);
  State.Exclude(ztstDrawHover);
  LastRaisedCP = nullptr;
  FClickedDrawItemNo = -1;
  FSelectingInfo.reset();
  LastItemFormatted = -1;
  DocumentHeight = GetTopMargin() + GetBottomMargin();
}

// The root != this test matters: a root without its own override would otherwise call itself
// endlessly. It answers nullptr instead.
platform::TCanvas* TCustomZTFormattedData::GetCanvas() {
  auto* root = dynamic_cast<TCustomZTFormattedData*>(GetRootData());
  return root && root != this ? root->GetCanvas() : nullptr;
}

platform::TCanvas* TCustomZTFormattedData::GetFormatCanvasEx(platform::TCanvas* defCanvas) {
  auto* root = dynamic_cast<TCustomZTFormattedData*>(GetRootData());
  return root && root != this ? root->GetFormatCanvasEx(defCanvas) : defCanvas;
}

platform::TCanvas* TCustomZTFormattedData::GetFormatCanvas() { return GetFormatCanvasEx(GetCanvas()); }

void TCustomZTFormattedData::Format_(bool onlyResized, bool forceFormat, bool noScroll, Integer depth,
                                     platform::TCanvas* canvas, bool onlyTail, bool noCaching, bool reformatting,
                                     bool callOnFormat, bool absRotation) {
  TZTFormatArgs args{onlyResized, forceFormat, noScroll, depth, canvas, onlyTail, noCaching, reformatting, absRotation};
  // A pass that does nothing (the first one only clears AlreadyFormatted) measures nothing.
  if (AlreadyFormatted || depth >= 2 || !GetZTStyle() || State.Contains(ztstSkipFormatting) ||
      (onlyTail && LastItemFormatted >= ItemCount() - 1)) {
    // Empty services suffice, because FormatDocument makes the same tests and returns before it
    // needs a measurer.
    FormatDocument(*this, args, TZTFormatServices{});
    return;
  }
  // This scope and the measuring object must outlive FormatDocument, which uses the services they
  // provide; both are released on an exception too.
  TZTMinWidthPassScope minWidths(*this);
  TZTPassMeasuring pass(*this, canvas, absRotation);
  // Layout then runs on the very canvas the measurer uses, also when the caller gave none.
  args.Canvas = pass.Canvas();
  FormatDocument(*this, args, pass.Services());
}

void TCustomZTFormattedData::Format(bool noCaching, bool absRotation) {
  Format_(false, true, false, 0, GetFormatCanvas(), false, noCaching, false, false, absRotation);
}

TZTFontInfoCache* TCustomZTFormattedData::GetFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas,
                                                           TCustomZTFormattedData* data) {
  auto* root = dynamic_cast<TCustomZTFormattedData*>(GetRootData());
  if (root && root != this) return root->GetFontInfoCache(canvas, formatCanvas, data);
  // The root's options and style decide the cache, but release() gives up ownership: data has to
  // free it through DestroyFontInfoCache.
  return MakeFontInfoCache((GetOptions() & ztoFastFormatting) != 0, data, GetZTStyle(), canvas, formatCanvas,
                           data->GetFlags().Contains(ztflCanUseCustomPPI))
      .release();
}

void TCustomZTFormattedData::DestroyFontInfoCache(TZTFontInfoCache*& cache) {
  // A nested document may hold its root's cache; the owner test leaves that one alive and the
  // pointer unchanged.
  if (!cache || cache->Owner() != this) return;
  delete cache;
  cache = nullptr;
}

void TCustomZTFormattedData::DeselectPartiallySelectedItem(TCustomZTItemInfo* newPartiallySelected) {
  if (FPartialSelectedItem && FPartialSelectedItem != newPartiallySelected) {
    FPartialSelectedItem->DeselectPartial();
    FPartialSelectedItem = nullptr;
  }
  TCustomZTItemInfo* chosen = GetChosenItem();
  if (chosen && chosen != newPartiallySelected) {
    platform::TControl* control = GetParentControl();
    // Skipped while the parent control is being destroyed; a document without a control still
    // unassigns.
    if (!control || !control->ComponentState().Contains(platform::csDestroying)) UnassignChosenZTData(GetChosenZTData());
  }
}

void TCustomZTFormattedData::Deselect(TCustomZTItemInfo* newPartiallySelected, bool makeEvent) {
  // Clearing focus, partial selection or the event handler may lead back here; the nested call
  // then returns at once.
  if (State.Contains(ztstDeselecting)) return;
  State.Include(ztstDeselecting);
  // Lifts the flag on every exit, including exceptions, and only after DoSelect below has
  // returned.
  struct Restore {
    TZTStates& s;
    ~Restore() { s.Exclude(ztstDeselecting); }
  } restore{State};
  State.Exclude(ztstMakingSelection);
  State.Exclude(ztstLineSelection);
  FSelStartNo = FSelEndNo = -1;
  FSelStartOffs = FSelEndOffs = 0;
  if (FocusedItemNo >= 0 && FocusedItemNo < ItemCount()) GetItem(FocusedItemNo)->ClearFocus();
  FocusedItemNo = -1;
  DeselectPartiallySelectedItem(newPartiallySelected);
  if (makeEvent) DoSelect();
}

bool TCustomZTFormattedData::AllowChanging() {
  if (GetFlags().Contains(ztflRoot)) return false;
  auto* absRoot = dynamic_cast<TCustomZTFormattedData*>(GetAbsoluteRootData());
  return absRoot && absRoot != this && absRoot->AllowChanging();
}

void TCustomZTFormattedData::SetCursor(TCursor cursor) {
  if (platform::TControl* control = GetParentControl()) control->SetCursor(cursor);
}

void TCustomZTFormattedData::SetControlHint(const std::u16string& hint) {
  auto* absRoot = dynamic_cast<TCustomZTFormattedData*>(GetAbsoluteRootData());
  if (absRoot && absRoot != this) absRoot->SetControlHint(hint);
}

const TZTDrawLineInfoClass& TCustomZTFormattedData::GetStandardDrawLineInfoClass(const TCustomZTItemInfo& item,
                                                                                 const TParaInfo& para) const {
  // The spacing type is passed on as a plain int, so these numeric values must not shift.
  static_assert(ztlsPercent == 0 && ztlsSpaceBetween == 1 && ztlsLineHeightAtLeast == 2 && ztlsLineHeightExact == 3);
  // List markers are treated like justified text, whatever the paragraph's alignment.
  return ChooseDrawLineInfoClass(item.GetBoolValue(ztbpFloating), static_cast<int>(para.LineSpacingType()),
                                 para.LineSpacing(), para.Alignment() == ztaJustify || item.StyleNo == ztsnListMarker);
}

Integer TCustomZTFormattedData::GetOffsBeforeDrawItem(Integer drawItemNo) const {
  return IsTextDrawItem(drawItemNo) ? 1 : 0;
}

// Text offsets count from 1, so a piece of 4 characters spans 1 to 5; a non-text item has only 0
// (before) and 1 (after).
Integer TCustomZTFormattedData::GetOffsAfterDrawItem(Integer drawItemNo) const {
  return IsTextDrawItem(drawItemNo) ? DrawItems[drawItemNo]->Length + 1 : 1;
}

Integer TCustomZTFormattedData::FindDrawItemByItem(Integer itemNo) const {
  if (itemNo < 0) return -1;
  const Integer i = DrawItems.LowerBoundItem(itemNo);
  // The lower bound of an item without drawing items is a later item's piece or the end, hence the
  // comparison.
  return i < DrawItems.Count() && DrawItems[i] && DrawItems[i]->ItemNo == itemNo ? i : -1;
}

Integer TCustomZTFormattedData::GetItemPart(Integer itemNo, Integer offsetInItem) const {
  if (itemNo < 0 || itemNo >= ItemCount()) return -1;
  const Integer first = FindDrawItemByItem(itemNo);
  if (first < 0) return -1;
  if (GetItem(itemNo)->StyleNo < 0) return 0;
  // The piece that holds the offset: the last piece starting at or before it; a piece ending
  // exactly there wins over the next one.
  Integer k = first;
  while (k + 1 < DrawItems.Count() && DrawItems[k + 1]->ItemNo == itemNo) {
    const TZTDrawLineInfo* d = DrawItems[k];
    // With pieces at Offs 1 (length 10) and 11, offset 11 stays in piece 0 and 12 moves on to
    // piece 1. Had the first piece length 9, offset 11 would belong to piece 1.
    if (DrawItems[k + 1]->Offs >= offsetInItem && d->Offs + d->Length >= offsetInItem) break;
    ++k;
  }
  return k - first;
}

void TCustomZTFormattedData::ClearJumps(bool callEvent) {
  // The event is sent only if a hyperlink was highlighted; the numbers below are reset either way.
  if (LastJumpDIMovedAboveFirst >= 0) {
    State.Exclude(ztstDrawHover);
    if (callEvent) DoZTMouseMove(-1);
  }
  LastJumpDIMovedAboveFirst = LastJumpDIMovedAboveLast = LastJumpDIDowned = -1;
}

void TCustomZTFormattedData::ExpandLastJumpMovedAbove() {
  // Restarts from a single drawing item, then grows both ways over neighbours with an equal tag,
  // so a link split into several pieces highlights as one.
  LastJumpDIMovedAboveLast = LastJumpDIMovedAboveFirst;
  if (LastJumpDIMovedAboveFirst < 0) return;
  const TZTTag tag = GetItemTag(DrawItems[LastJumpDIMovedAboveFirst]->ItemNo);
  // Untagged items would all compare equal, so without a tag the range stays at one drawing item.
  if (tag.empty()) return;
  // Tags are strings either way, so ztoTagsArePChars compares them the same.
  auto sameTag = [&](Integer d) { return GetItemTag(DrawItems[d]->ItemNo) == tag; };
  while (LastJumpDIMovedAboveFirst > 0 && sameTag(LastJumpDIMovedAboveFirst - 1)) --LastJumpDIMovedAboveFirst;
  while (LastJumpDIMovedAboveLast + 1 < DrawItems.Count() && sameTag(LastJumpDIMovedAboveLast + 1))
    ++LastJumpDIMovedAboveLast;
}

void TCustomZTFormattedData::Hiding() {
  for (Integer i = 0; i < ItemCount(); ++i) GetItem(i)->Hiding();
}

void TCustomZTFormattedData::Normalize() { MassSimpleConcateAll(); }

bool TCustomZTFormattedData::ShowSpecialCharacters() {
  return (GetOptions() & ztoShowSpecialCharacters) != 0 && !State.Contains(ztstNoSpecialCharacters);
}

void TCustomZTFormattedData::SelectAll() {
  // Selection bounds are drawing item numbers, so an unformatted document has nothing to select.
  if (ItemCount() == 0 || DrawItems.Count() == 0) return;
  BeforeSelectionChange();
  DestroyInplaceEditor();
  // Deselect is avoided here, since it would also reset the focus; the listeners are told once,
  // after the new bounds are set.
  DeselectPartiallySelectedItem(nullptr);
  FSelStartNo = 0;
  FSelStartOffs = GetOffsBeforeDrawItem(0);
  FSelEndNo = DrawItems.Count() - 1;
  FSelEndOffs = GetOffsAfterDrawItem(FSelEndNo);
  DoOnSelection(false);
  DoSelect();
}

void TCustomZTFormattedData::Clear() {
  // A Clear called inside another must not lower the outer call's flag.
  const bool wasClearing = State.Contains(ztstClearing);
  State.Include(ztstClearing);
  FSoftPageBreaks.reset();
  // Needs the items alive, as it calls the focused and the partially selected one. ClearTemporal
  // then drops the remaining item pointers before the base class clears the items.
  Deselect(nullptr, true);
  ClearTemporal();
  TCustomZTData::Clear();
  if (!wasClearing) State.Exclude(ztstClearing);
}

}  // namespace zt
