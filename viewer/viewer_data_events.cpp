// The viewer's document turns the container's hooks into the control's events, keeps the
// document edited in place with the scroller and answers the start of a drag.
#include <cstdlib>

#include "foundation/styles/zt_style.h"
#include "foundation/text/html_text.h"
#include "layout/rotated_coords.h"
#include "platform/ui/application.h"
#include "platform/ui/input_state.h"
#include "viewer/animators.h"
#include "viewer/viewer.h"

namespace zt {

namespace {

// The hint extra property of item itemNo of data; empty when it has none.
std::u16string ItemHintProperty(TCustomZTData* data, Integer itemNo) {
  std::u16string hint;
  // The bounds test lets callers pass a null document or an index of -1 and get an empty hint.
  if (data && itemNo >= 0 && itemNo < data->ItemCount()) data->GetItem(itemNo)->GetExtraStrProperty(ztespHint, hint);
  return hint;
}

// The writers' form of a hint: an HTML title attribute, an RTF field switch, else as it is.
int HintKind(TZTSaveFormat format) {
  switch (format) {
    case ztsfHTML: return 1;
    case ztsfRTF: return 2;
    default: return 0;
  }
}

}  // namespace

// ---- Questions answered by the application.

std::u16string TZentrovaZTData::GetURL(Integer id) {
  // As in the similar hooks below, the result starts out empty and comes back that way when no
  // handler is assigned.
  std::u16string url;
  if (FZentrova->OnURLNeeded) FZentrova->OnURLNeeded(FZentrova, id, url);
  return url;
}

std::u16string TZentrovaZTData::GetExtraRTFCode(TZTRTFSaveArea area, platform::TObject* obj, Integer index1,
                                                Integer index2, bool inStyleSheet) {
  std::u16string code;
  if (FZentrova->OnSaveRTFExtra) FZentrova->OnSaveRTFExtra(FZentrova, area, obj, index1, index2, inStyleSheet, code);
  return code;
}

std::u16string TZentrovaZTData::GetExtraHTMLCode(TZTHTMLSaveArea area, bool cssVersion) {
  std::u16string code;
  if (FZentrova->OnSaveHTMLExtra) FZentrova->OnSaveHTMLExtra(FZentrova, area, cssVersion, code);
  return code;
}

std::u16string TZentrovaZTData::GetParaHTMLCode(TCustomZTData* data, Integer itemNo, bool paraStart,
                                                bool cssVersion) {
  std::u16string code;
  if (FZentrova->OnSaveParaToHTML) FZentrova->OnSaveParaToHTML(FZentrova, data, itemNo, paraStart, cssVersion, code);
  return code;
}

void TZentrovaZTData::ReadHyperlink(const std::u16string& target, const std::u16string& extras,
                                    TZTLoadFormat docFormat, Integer& styleNo, TZTTag& itemTag,
                                    std::u16string& itemName) {
  // The style is converted before the event, so the handler sees the hotspot or hot picture style
  // and has the last word on it. Other styles reach the handler unchanged.
  if (styleNo == ztsnBullet) styleNo = ztsnHotspot;
  else if (styleNo == ztsnPicture) styleNo = ztsnHotPicture;
  if (FZentrova->OnReadHyperlink)
    FZentrova->OnReadHyperlink(FZentrova, target, extras, docFormat, styleNo, itemTag, itemName);
}

void TZentrovaZTData::WriteHyperlink(Integer id, TCustomZTData* data, Integer itemNo, TZTSaveFormat saveFormat,
                                     std::u16string& target, std::u16string& extras) {
  if (!IsRoot()) {
    TZTControlData::WriteHyperlink(id, data, itemNo, saveFormat, target, extras);
    return;
  }
  // Whatever the caller had in target is dropped, so a handler starts from an empty target.
  target.clear();
  // The hint is put into extras before the event, so a handler may keep, extend or replace it. For
  // HTML, HintKind gives 1 and MakeHintString is called with that kind.
  extras = MakeHintString(HintKind(saveFormat), ItemHintProperty(data, itemNo));
  // An assigned handler replaces the GetURL lookup completely: if it leaves target empty, the link
  // is written with an empty target.
  if (FZentrova->OnWriteHyperlink)
    FZentrova->OnWriteHyperlink(FZentrova, id, data, itemNo, saveFormat, target, extras);
  else
    target = GetURL(id);
}

std::unique_ptr<platform::TGraphic> TZentrovaZTData::ZTFPictureNeeded(const std::u16string& name, const TZTTag& tag) {
  // The handler hands over ownership through the unique_ptr; a null result means no picture was
  // supplied.
  std::unique_ptr<platform::TGraphic> graphic;
  if (FZentrova->OnZTFPictureNeeded) FZentrova->OnZTFPictureNeeded(FZentrova, name, tag, graphic);
  return graphic;
}

platform::TControl* TZentrovaZTData::ZTFControlNeeded(const std::u16string& name, const TZTTag& tag) {
  platform::TControl* control = nullptr;
  if (FZentrova->OnZTFControlNeeded) FZentrova->OnZTFControlNeeded(FZentrova, name, tag, control);
  return control;
}

platform::TCustomImageList* TZentrovaZTData::ZTFImageListNeeded(Integer imageListTag) {
  platform::TCustomImageList* list = nullptr;
  if (FZentrova->OnZTFImageListNeeded) FZentrova->OnZTFImageListNeeded(FZentrova, imageListTag, list);
  return list;
}

std::u16string TZentrovaZTData::SaveComponentToFile(const std::string& path, platform::TPersistent* saveMe,
                                                    TZTSaveFormat saveFormat) {
  std::u16string text;
  if (FZentrova->OnSaveComponentToFile) FZentrova->OnSaveComponentToFile(FZentrova, path, saveMe, saveFormat, text);
  return text;
}

bool TZentrovaZTData::SaveItemToFile(const std::string& path, TCustomZTData* data, Integer itemNo,
                                     TZTSaveFormat saveFormat, bool unicode, TZTRawByteString& text) {
  // With no handler the item is reported as not written and text is left alone.
  if (!FZentrova->OnSaveItemToFile) return false;
  // doDefault starts as true, so a handler must clear it to claim the item. The return value is
  // its opposite: doDefault false gives true, meaning the item is already written.
  bool doDefault = true;
  FZentrova->OnSaveItemToFile(FZentrova, path, data, itemNo, saveFormat, unicode, text, doDefault);
  return !doDefault;
}

std::unique_ptr<platform::TGraphic> TZentrovaZTData::ImportPicture(const std::u16string& location, Integer width,
                                                                  Integer height, bool& invalid) {
  if (!FZentrova->OnImportPicture) return nullptr;
  // Inside a host, the event is used only if the host reports that its own import event is
  // assigned. Both early returns leave invalid as the caller set it.
  if (IZTNimbaraInterface* host = GetNimbaraInterface(); host && !host->IsOnImportPictureAssigned()) return nullptr;
  std::unique_ptr<platform::TGraphic> graphic;
  // CurPictureInvalid is how the handler reports a bad picture, since the event has no parameter
  // for it. It is cleared before the call so that an old value is not read, and again afterwards
  // so that this result does not stay behind in the control.
  FZentrova->CurPictureInvalid = false;
  FZentrova->OnImportPicture(FZentrova, location, width, height, graphic);
  invalid = FZentrova->CurPictureInvalid;
  FZentrova->CurPictureInvalid = false;
  return graphic;
}

// The handler is given the item's own hint, even when that is empty, and never sees upperHint. The
// fallback is applied last, so a handler that empties the hint brings upperHint back. A negative
// index skips the event altogether.
std::u16string TZentrovaZTData::GetItemHint(TCustomZTData* data, Integer itemNo, const std::u16string& upperHint) {
  if (itemNo < 0) return upperHint;
  std::u16string hint = ItemHintProperty(data, itemNo);
  if (FZentrova->OnItemHint) FZentrova->OnItemHint(FZentrova, data, itemNo, hint);
  return hint.empty() ? upperHint : hint;
}

void TZentrovaZTData::HTMLSaveImage(TCustomZTData* data, Integer itemNo, const std::string& path,
                                    platform::TColor backColor, std::string& location, bool& doDefault) {
  // The flag is set whatever the caller passed in, so without a handler the default saving goes
  // ahead. The same holds in SaveImage2.
  doDefault = true;
  if (FZentrova->OnHTMLSaveImage)
    FZentrova->OnHTMLSaveImage(FZentrova, data, itemNo, path, backColor, location, doDefault);
}

void TZentrovaZTData::SaveImage2(platform::TGraphic* graphic, TZTSaveFormat saveFormat, const std::string& path,
                                 const std::string& imagePrefix, Integer& imageSaveNo, std::string& location,
                                 bool& doDefault) {
  doDefault = true;
  if (FZentrova->OnSaveImage2)
    FZentrova->OnSaveImage2(FZentrova, graphic, saveFormat, path, imagePrefix, imageSaveNo, location, doDefault);
}

// ---- Events.

bool TZentrovaZTData::IsAssignedCopy() { return static_cast<bool>(FZentrova->OnCopy); }
bool TZentrovaZTData::IsAssignedZTMouseUp() { return static_cast<bool>(FZentrova->OnZTMouseUp); }
bool TZentrovaZTData::IsAssignedZTMouseDown() { return static_cast<bool>(FZentrova->OnZTMouseDown); }
bool TZentrovaZTData::IsAssignedZTRightClick() { return static_cast<bool>(FZentrova->OnZTRightClick); }
bool TZentrovaZTData::IsAssignedJump() { return static_cast<bool>(FZentrova->OnJump); }
bool TZentrovaZTData::IsAssignedZTDblClick() { return static_cast<bool>(FZentrova->OnZTDblClick); }
bool TZentrovaZTData::IsAssignedCheckpointVisible() { return static_cast<bool>(FZentrova->OnCheckpointVisible); }
bool TZentrovaZTData::IsAssignedOnProgress() { return static_cast<bool>(FZentrova->OnProgress); }

void TZentrovaZTData::DoCopy() {
  if (FZentrova->OnCopy) FZentrova->OnCopy(FZentrova);
}

void TZentrovaZTData::DoZTMouseMove(Integer id) {
  if (FZentrova->OnZTMouseMove) FZentrova->OnZTMouseMove(FZentrova, id);
}

void TZentrovaZTData::DoZTMouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer itemNo,
                                    Integer x, Integer y) {
  if (FZentrova->OnZTMouseDown) FZentrova->OnZTMouseDown(FZentrova, button, shift, itemNo, x, y);
}

void TZentrovaZTData::DoZTMouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer itemNo,
                                  Integer x, Integer y) {
  if (IsAssignedZTMouseUp()) FZentrova->OnZTMouseUp(FZentrova, button, shift, itemNo, x, y);
}

void TZentrovaZTData::DoZTRightClick(const std::u16string& clickedWord, Integer styleNo, Integer X, Integer Y) {
  if (FZentrova->OnZTRightClick) FZentrova->OnZTRightClick(FZentrova, clickedWord, styleNo, X, Y);
}

void TZentrovaZTData::DoZTDblClick(const std::u16string& clickedWord, Integer styleNo) {
  if (FZentrova->OnZTDblClick) FZentrova->OnZTDblClick(FZentrova, clickedWord, styleNo);
}

void TZentrovaZTData::DoCheckpointVisible(TZTCPInfo* checkpoint) {
  if (FZentrova->OnCheckpointVisible) FZentrova->OnCheckpointVisible(FZentrova, checkpoint);
}

void TZentrovaZTData::DoProgress(TZTLongOperation operation, TZTProgressStage stage, platform::Byte percentDone) {
  if (FZentrova->OnProgress) FZentrova->OnProgress(FZentrova, operation, stage, percentDone);
}

void TZentrovaZTData::DoJump(Integer id) {
  // The jump goes to the control of the root document, so a link in a nested document is reported
  // by the outer viewer. The cast gives null when the root's parent control is not a
  // TCustomZentrova, and this document's own control is used instead.
  auto* root = dynamic_cast<TCustomZentrova*>(GetRootData()->GetParentControl());
  (root ? root : FZentrova)->PostDeferredEvent(std::make_unique<TZTJumpMessageData>(id));
}

void TZentrovaZTData::DoSelect() {
  // Selection changes made before the window exists or while the control is being destroyed are
  // not reported, so a handler does not run against a half-built or half-gone control.
  if (FZentrova->OnSelect && FZentrova->HandleAllocated() &&
      !FZentrova->ComponentState().Contains(platform::csDestroying))
    FZentrova->OnSelect(FZentrova);
}

void TZentrovaZTData::DoDrawHyperlink(TCustomZTData* data, Integer itemNo, platform::TRect R) {
  if (!IsRoot()) {
    TZTControlData::DoDrawHyperlink(data, itemNo, R);
    return;
  }
  // Unlike its neighbours this calls a hook stored in the document itself, not an event of the
  // control.
  if (FOnDrawHyperlink) FOnDrawHyperlink(data, itemNo, R);
}

void TZentrovaZTData::DoGetItemCursor(TCustomZTData* data, Integer itemNo, TCursor& cursor) {
  if (!IsRoot()) {
    TZTControlData::DoGetItemCursor(data, itemNo, cursor);
    return;
  }
  // Without a handler the cursor keeps the value the caller passed in.
  if (FZentrova->OnGetItemCursor) FZentrova->OnGetItemCursor(FZentrova, data, itemNo, cursor);
}

void TZentrovaZTData::ControlAction2(TCustomZTData* data, TZTControlAction action, Integer itemNo,
                                     platform::TControl*& control) {
  // A document that is not the root does nothing here; the base version is not called either.
  if (!IsRoot() || !FZentrova->OnControlAction) return;
  TZTStyle* style = GetZTStyle();
  if (!style) return FZentrova->OnControlAction(FZentrova, action, itemNo, control);
  // The variable is never read: it lives until the function returns, so the style sheet knows the
  // document holding the control for as long as the event runs.
  const TZTStyleDrawnDocument named(*style, data);
  FZentrova->OnControlAction(FZentrova, action, itemNo, control);
}

void TZentrovaZTData::ItemAction(TZTItemAction action, TCustomZTItemInfo* item, TZTRawByteString& text) {
  // The document is passed along as the last argument, so a handler can tell which one the item
  // belongs to.
  if (FZentrova->OnItemAction) FZentrova->OnItemAction(FZentrova, action, item, text, this);
}

void TZentrovaZTData::AfterAddStyle(TCustomZTInfo* styleInfo) {
  if (!IsRoot()) {
    TZTControlData::AfterAddStyle(styleInfo);
    return;
  }
  // Only the root raises the event; other documents leave the new style to the base class.
  if (FZentrova->OnAddStyle) FZentrova->OnAddStyle(FZentrova, styleInfo);
}

void TZentrovaZTData::SetControlHint(const std::u16string& hint) {
  if (!IsRoot()) {
    TZTControlData::SetControlHint(hint);
    return;
  }
  // The old hint has to be read before SetHint overwrites it, because the comparison below needs
  // it.
  const std::u16string old = FZentrova->Hint();
  FZentrova->SetHint(hint);
  // When there is an interface it takes over showing the hint, and the application's hint window
  // is not touched here.
  if (IZTNimbaraInterface* nmb = GetNimbaraInterface()) {
    nmb->DoOnSetHint(FZentrova);
    return;
  }
  // An empty hint takes the window away, and a changed one shows it at the mouse position. Moving
  // from "a" to "b" activates the hint, while setting "a" again does nothing, so a hint already on
  // screen is not restarted.
  if (hint.empty())
    platform::Application().CancelHint();
  else if (hint != old)
    platform::Application().ActivateHint(platform::GetCursorPos());
}

bool TZentrovaZTData::AllowAnimation() { return FZentrova->AnimationMode() != ztaniDisabled; }

void TZentrovaZTData::InsertAnimator(std::unique_ptr<TZTPictureAnimator>& animator) {
  // A nested document passes the animator on through the base class, so one list, and with it one
  // timer, serves the whole tree.
  if (GetAbsoluteRootData() != this) {
    TZTControlData::InsertAnimator(animator);
    return;
  }
  if (!FAnimatorList) FAnimatorList = std::make_unique<TZTAnimatorList>();
  FAnimatorList->Add(animator);
  if (animator && FPlayingAnimation) FZentrova->StartAnimation();
}

void TZentrovaZTData::ResetAniBackground() {
  // Follows the same route as InsertAnimator, since only the absolute root keeps the list. With no
  // list there is nothing to reset.
  if (GetAbsoluteRootData() != this)
    TZTControlData::ResetAniBackground();
  else if (FAnimatorList)
    FAnimatorList->ResetBackground();
}

// ---- Documents edited in place.

void TZentrovaZTData::AssignChosenZTData(TCustomZTData* data, TCustomZTItemInfo* item) {
  // The control is told before the base class. It accepts formatted data only, so any other kind
  // of document reaches it as null, while the base class gets the original pointer.
  FZentrova->AssignChosenZTData(dynamic_cast<TCustomZTFormattedData*>(data), item);
  TZTControlData::AssignChosenZTData(data, item);
}

void TZentrovaZTData::SilentReplaceChosenZTData(TCustomZTData* data) {
  // Only the control's record is replaced; unlike AssignChosenZTData, this does not call the base
  // class.
  FZentrova->SilentReplaceChosenZTData(dynamic_cast<TCustomZTFormattedData*>(data));
}

void TZentrovaZTData::UnassignChosenZTData(TCustomZTData* data) {
  // Unassigning can lead back into this method through the base class or the control. The state
  // flag makes such an inner call return at once, so the work is done once.
  if (State.Contains(ztstUnAssigningChosen)) return;
  State.Include(ztstUnAssigningChosen);
  try {
    TZTControlData::UnassignChosenZTData(data);
    FZentrova->UnassignChosenZTData(data);
  } catch (...) {
    // The flag must also come off when an exception passes through; if it stayed set, every later
    // unassign would be ignored.
    State.Exclude(ztstUnAssigningChosen);
    throw;
  }
  State.Exclude(ztstUnAssigningChosen);
}

TCustomZTData* TZentrovaZTData::GetChosenZTData() { return FZentrova->ChosenZTData(); }
TCustomZTItemInfo* TZentrovaZTData::GetChosenItem() { return FZentrova->ChosenItem(); }
platform::TControl* TZentrovaZTData::GetInplaceEditor() { return FZentrova->InplaceEditor(); }
void TZentrovaZTData::DestroyInplaceEditor() { FZentrova->DestroyInplace(); }

// ---- Dragging.

bool TZentrovaZTData::CanStartDragging() {
  if (!IsRoot()) return TZTControlData::CanStartDragging();
  // The root can drag only when the option allows it and no earlier drag source is still held.
  return !HasOption(GetOptions(), ztoDisallowDrag) && !FDropSource;
}

bool TZentrovaZTData::IsDragging() { return IsRoot() ? FDropSource != nullptr : TZTControlData::IsDragging(); }

bool TZentrovaZTData::InitDragging(TZTDropSource*& dropSource, Integer& okEffect) {
  if (!IsRoot()) return TZTControlData::InitDragging(dropSource, okEffect);
  // The conditions of CanStartDragging are tested again, because a second source would overwrite
  // the pointer to the first and its reference would be lost. Every false return of the root
  // leaves dropSource and okEffect untouched.
  if (HasOption(GetOptions(), ztoDisallowDrag) || FDropSource) return false;
  TZTDropSourceClass make = FZentrova->GetZTDropSourceClass();
  if (!make) return false;
  // release() turns the unique_ptr into the counted reference held in FDropSource. From here on
  // ReleaseDropSource must give it back; deleting it directly would bypass the count.
  FDropSource = make(*this, FZentrova->GetEffectiveColor(), FZentrova->Background.get()).release();
  if (!FDropSource) return false;
  // The caller gets the same pointer without a reference being added for it here.
  dropSource = FDropSource;
  okEffect = platform::DROPEFFECT_COPY;
  return true;
}

void TZentrovaZTData::DoneDragging(bool moveDelete) {
  if (!IsRoot()) {
    TZTControlData::DoneDragging(moveDelete);
    return;
  }
  // moveDelete has no effect for the root, whose drags offer only the copy effect.
  ReleaseDropSource(false);
}

void TZentrovaZTData::ReleaseDropSource(bool keepPayloads) {
  TZTDropSource* source = FDropSource;
  if (!source) return;
  // The field is cleared before the source is touched, so a call that comes back here finds null
  // and the reference is not released twice. IsDragging is already false by then.
  FDropSource = nullptr;
  // A shared source is still held by someone else and will outlive the Release below, so it is
  // first cut off from this document. An unshared one needs no detaching.
  if (source->Shared()) source->DetachFromDocument(keepPayloads);
  source->Release();
}

void TZentrovaZTData::SetClickCoords(Integer X, Integer Y) {
  if (!IsRoot()) {
    TZTControlData::SetClickCoords(X, Y);
    return;
  }
  // The point is kept for CanStartDragBecauseMouseMoved, which measures the mouse's distance from
  // it.
  FClickX = X;
  FClickY = Y;
}

bool TZentrovaZTData::CanStartDragBecauseMouseMoved(Integer X, Integer Y) {
  if (!IsRoot()) return TZTControlData::CanStartDragBecauseMouseMoved(X, Y);
  // Half the system's drag size, rounded up, is the threshold on each side of the click. A size of
  // 4 gives (4 + 1) / 2 = 2, and a size of 5 gives 3.
  const Integer dx = (platform::GetSystemMetrics(platform::SM_CXDRAG) + 1) / 2;
  const Integer dy = (platform::GetSystemMetrics(platform::SM_CYDRAG) + 1) / 2;
  // Reaching the threshold on one axis is enough. With a threshold of 2 on both, a move of 1 by 1
  // does not start a drag, but 2 by 0 does.
  return !(std::abs(X - FClickX) < dx && std::abs(Y - FClickY) < dy);
}

}  // namespace zt
