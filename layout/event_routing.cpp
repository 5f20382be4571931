// Document-level event hooks of nested documents (cells, notes) passed on to the document that
// owns the control. The viewer's document overrides them and fires the control's events.
#include "layout/formatted_data.h"
#include "layout/rotated_coords.h"

namespace zt {

namespace {

// The absolute root when it is another formatted document, else nullptr.
TCustomZTFormattedData* OtherAbsRoot(TCustomZTFormattedData& data) {
  auto* root = dynamic_cast<TCustomZTFormattedData*>(data.GetAbsoluteRootData());
  // Returning null for the document itself ends the forwarding: a hook that reached the root's
  // base method would otherwise call itself without end. A failed cast is null as well, so callers
  // have one case to test.
  return root != &data ? root : nullptr;
}

// Uses GetRootData where OtherAbsRoot uses GetAbsoluteRootData. If the root found has a further
// root of its own, its base method forwards again.
TCustomZTFormattedData* OtherRoot(TCustomZTFormattedData& data) {
  auto* root = dynamic_cast<TCustomZTFormattedData*>(data.GetRootData());
  return root != &data ? root : nullptr;
}

// The absolute root, unless this is a control's own document.
TCustomZTFormattedData* AbsRootUnlessOwn(TCustomZTFormattedData& data) {
  // The flag is tested first, so a document marked ztflRoot keeps the event even when it has
  // another absolute root.
  return data.GetFlags().Contains(ztflRoot) ? nullptr : OtherAbsRoot(data);
}

}  // namespace

void TCustomZTFormattedData::DoSelect() {
  if (auto* r = OtherAbsRoot(*this)) r->DoSelect();
}

TCPEventKind TCustomZTFormattedData::GetCPEventKind() {
  auto* r = OtherAbsRoot(*this);
  // With nobody to ask, the answer is the neutral one: cpeNone here, false in the bool hooks
  // below, null for the caret record.
  return r ? r->GetCPEventKind() : cpeNone;
}

bool TCustomZTFormattedData::IsAssignedZTDblClick() {
  auto* r = OtherAbsRoot(*this);
  return r && r->IsAssignedZTDblClick();
}

void TCustomZTFormattedData::DoZTDblClick(const std::u16string& clickedWord, Integer styleNo) {
  if (auto* r = OtherAbsRoot(*this)) r->DoZTDblClick(clickedWord, styleNo);
}

bool TCustomZTFormattedData::IsAssignedZTRightClick() {
  auto* r = OtherAbsRoot(*this);
  return r && r->IsAssignedZTRightClick();
}

void TCustomZTFormattedData::DoZTRightClick(const std::u16string& clickedWord, Integer styleNo, Integer X,
                                            Integer Y) {
  if (auto* r = OtherAbsRoot(*this)) r->DoZTRightClick(clickedWord, styleNo, X, Y);
}

void TCustomZTFormattedData::DoGetItemCursor(TCustomZTData* data, Integer itemNo, TCursor& cursor) {
  // data and itemNo go up unchanged, so the handler sees the document that holds the item, not the
  // root.
  if (auto* r = OtherAbsRoot(*this)) r->DoGetItemCursor(data, itemNo, cursor);
}

// The root's handler places links in its own document: a cell's rectangle goes up in the
// root's coordinates, as the root's own links' do.
void TCustomZTFormattedData::DoDrawHyperlink(TCustomZTData* data, Integer itemNo, platform::TRect R) {
  auto* r = OtherAbsRoot(*this);
  // Leaves before the conversion when there is no other root. R is a copy, so the caller's
  // rectangle keeps its own coordinates.
  if (!r) return;
  RectToAbsoluteRoot(*this, R);
  r->DoDrawHyperlink(data, itemNo, R);
}

bool TCustomZTFormattedData::AllowAnimation() {
  auto* r = OtherAbsRoot(*this);
  return r && r->AllowAnimation();
}

void TCustomZTFormattedData::InsertAnimator(std::unique_ptr<TZTPictureAnimator>& animator) {
  // The pointer is passed by reference and not moved from here; without another root the caller
  // still owns the animator.
  if (auto* r = OtherAbsRoot(*this)) r->InsertAnimator(animator);
}

void TCustomZTFormattedData::ResetAniBackground() {
  if (auto* r = OtherAbsRoot(*this)) r->ResetAniBackground();
}

bool TCustomZTFormattedData::IsDragging() {
  auto* r = OtherAbsRoot(*this);
  return r && r->IsDragging();
}

TZTDragDropCaretInfo* TCustomZTFormattedData::GetDragDropCaretInfo() {
  auto* r = OtherAbsRoot(*this);
  // Every nested document gets its absolute root's record, which is how the drop caret code shares
  // one caret among them. Null makes that code do nothing.
  return r ? r->GetDragDropCaretInfo() : nullptr;
}

bool TCustomZTFormattedData::CanStartDragging() {
  auto* r = OtherAbsRoot(*this);
  return r && r->CanStartDragging();
}

bool TCustomZTFormattedData::InitDragging(TZTDropSource*& dropSource, Integer& okEffect) {
  auto* r = OtherAbsRoot(*this);
  // On a false result for lack of a root, dropSource and okEffect are left as the caller set them.
  return r && r->InitDragging(dropSource, okEffect);
}

void TCustomZTFormattedData::DoneDragging(bool dropped) {
  if (auto* r = OtherAbsRoot(*this)) r->DoneDragging(dropped);
}

void TCustomZTFormattedData::SetClickCoords(Integer X, Integer Y) {
  auto* r = OtherAbsRoot(*this);
  if (!r) return;
  // Both this and CanStartDragBecauseMouseMoved convert to the absolute root's coordinates, so the
  // click point and the later mouse point can be compared there. Converting only one would distort
  // the distance when the document is turned.
  RotateCoordsFromDocToScreen(*this, X, Y, zttrbAbsRoot);
  r->SetClickCoords(X, Y);
}

bool TCustomZTFormattedData::CanStartDragBecauseMouseMoved(Integer X, Integer Y) {
  auto* r = OtherAbsRoot(*this);
  if (!r) return false;
  RotateCoordsFromDocToScreen(*this, X, Y, zttrbAbsRoot);
  return r->CanStartDragBecauseMouseMoved(X, Y);
}

void TCustomZTFormattedData::DoCurrentTextStyleConversion(Integer& styleNo, Integer paraStyleNo, Integer itemNo,
                                                          Integer userData, bool toWholeParagraphs) {
  // styleNo is a reference: a style chosen by the root's handler comes back to the caller, and
  // without such a root it stays unchanged.
  if (auto* r = AbsRootUnlessOwn(*this))
    r->DoCurrentTextStyleConversion(styleNo, paraStyleNo, itemNo, userData, toWholeParagraphs);
}

void TCustomZTFormattedData::BeforeSelectionChange() {
  if (auto* r = AbsRootUnlessOwn(*this)) r->BeforeSelectionChange();
}

void TCustomZTFormattedData::DoCopy() {
  // IsAssignedCopy has to take the same route as DoCopy, or the test and the event could reach
  // different documents.
  if (auto* r = OtherRoot(*this)) r->DoCopy();
}

bool TCustomZTFormattedData::IsAssignedCopy() {
  auto* r = OtherRoot(*this);
  return r && r->IsAssignedCopy();
}

void TCustomZTFormattedData::AfterDeleteStyles(TZTDeleteUnusedStylesData& data) {
  TCustomZTFormattedData* editorData = GetInplaceEditorData();
  // This one goes down instead of up, to the inplace editor's document; the comparison with this
  // prevents endless recursion.
  if (editorData && editorData != this) editorData->AfterDeleteStyles(data);
}

}  // namespace zt
