// The viewer's deferred events and the copying of its application events.
#include <algorithm>

#include "platform/ui/message_queue.h"
#include "viewer/animators.h"
#include "viewer/viewer.h"

namespace zt {

namespace {
// The Event field tells the record's real type, so it is checked before the cast: only the two
// drag events carry an object. Null means either another kind of event or a drag record without an
// object.
platform::TComponent* DragObjectOf(const TZTMessageData& record) {
  if (record.Event != ztetDragDrop && record.Event != ztetEndDrag) return nullptr;
  return static_cast<const TZTDNDMessageData&>(record).Obj;
}
}  // namespace

// Queues an event to be handled after the current message. The id travels in LParam and pairs the
// message with its record. The record is stored and the drag object watched only once posting has
// succeeded, so a failed post leaves nothing behind; without a window the event is dropped.
void TCustomZentrova::PostDeferredEvent(std::unique_ptr<TZTMessageData> record) {
  if (!record || !HandleAllocated()) return;
  const platform::LPARAM id = ++FLastDeferredId;
  if (!platform::PostMessage(Handle(), WM_ZTDEFERREDEVENT, 0, id)) return;
  if (platform::TComponent* obj = DragObjectOf(*record)) obj->FreeNotification(this);
  FDeferredEvents.push_back({id, std::move(record)});
}

// The base class must create the window first. Playback is then resumed, since DestroyWnd switched
// the animator list off.
void TCustomZentrova::CreateWnd() {
  TZTScroller::CreateWnd();
  if (ZTData && ZTData->FPlayingAnimation) StartAnimation();
}

void TCustomZentrova::DestroyWnd() {
  DeactivateScrollTimer();
  if (ZTData && ZTData->FAnimatorList) ZTData->FAnimatorList->Active = false;  // its timer goes with the window
  TZTScroller::DestroyWnd();
  // Messages posted to a destroyed window no longer arrive, so their records are dropped. The free
  // notifications go first, while the records still name their objects.
  for (TZTPostedEvent& posted : FDeferredEvents)
    if (platform::TComponent* obj = DragObjectOf(*posted.Record)) obj->RemoveFreeNotification(this);
  FDeferredEvents.clear();
}

// Nulls the object but keeps the records, because their messages are still to come; the handler
// then passes on a null object. obj must not be null: DragObjectOf also gives null for records of
// other types, and they would match.
void TCustomZentrova::ForgetDragObject(platform::TComponent* obj) {
  for (TZTPostedEvent& posted : FDeferredEvents)
    if (DragObjectOf(*posted.Record) == obj) static_cast<TZTDNDMessageData&>(*posted.Record).Obj = nullptr;
}

void TCustomZentrova::HandleDeferredEvent(platform::TMessage& message) {
  auto it = std::find_if(FDeferredEvents.begin(), FDeferredEvents.end(),
                         [&](const TZTPostedEvent& r) { return r.Id == message.LParam; });
  if (it == FDeferredEvents.end()) return;  // not posted by this viewer
  // The record leaves the list before any handler runs. A handler may post further events or
  // destroy the window, both of which change FDeferredEvents, while this local copy stays valid
  // until the method ends.
  const std::unique_ptr<TZTMessageData> record = std::move(it->Record);
  FDeferredEvents.erase(it);
  if (platform::TComponent* obj = DragObjectOf(*record)) {
    // One notification serves all records naming the same object. With a drop and an end-drag
    // queued for one object, handling the drop keeps the notification and handling the end-drag
    // removes it.
    const bool stillUsed = std::any_of(FDeferredEvents.begin(), FDeferredEvents.end(),
                                       [&](const TZTPostedEvent& r) { return DragObjectOf(*r.Record) == obj; });
    if (!stillUsed) obj->RemoveFreeNotification(this);
  }
  // Each cast relies on Event matching the record's type; an event without a case is ignored.
  switch (record->Event) {
    case ztetZTDblClick: {
      auto& r = static_cast<TZTDblClickMessageData&>(*record);
      ZTData->DoZTDblClick(r.ClickedWord, r.StyleNo);
      break;
    }
    case ztetJump:
      if (OnJump) OnJump(this, static_cast<TZTJumpMessageData&>(*record).id);
      break;
    // Both events share one record type, so Event is tested again to pick the call.
    case ztetZTMouseUp:
    case ztetZTMouseDown: {
      auto& r = static_cast<TZTMouseUpDownMessageData&>(*record);
      if (record->Event == ztetZTMouseUp)
        ZTData->DoZTMouseUp(r.Button, r.Shift, r.ItemNo, r.X, r.Y);
      else
        ZTData->DoZTMouseDown(r.Button, r.Shift, r.ItemNo, r.X, r.Y);
      break;
    }
    case ztetClick: Click(); break;
    case ztetDblClick: DblClick(); break;
    case ztetTripleClick: TripleClick(); break;
    case ztetMouseMove: {
      auto& r = static_cast<TZTMouseMoveMessageData&>(*record);
      MouseMove(r.Shift, r.X, r.Y);
      break;
    }
    case ztetDragDrop:
    case ztetEndDrag: {
      auto& r = static_cast<TZTDNDMessageData&>(*record);
      if (record->Event == ztetDragDrop)
        DragDrop(r.Obj, r.X, r.Y);
      else
        DoEndDrag(r.Obj, r.X, r.Y);
      break;
    }
  }
}

void TCustomZentrova::DragDrop(platform::TObject* source, Integer x, Integer y) {
  if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TCustomZentrova::DragOver(platform::TObject* source, Integer x, Integer y, platform::TDragState state,
                               bool& accept) {
  // With no handler the drag is refused. With one, accept starts as true and the handler may turn
  // it down.
  accept = static_cast<bool>(OnDragOver);
  if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
}

void TCustomZentrova::DoEndDrag(platform::TObject* target, Integer x, Integer y) {
  if (OnEndDrag) OnEndDrag(this, target, x, y);
}

// Overwrites every handler listed, so one that is empty in source becomes empty here too. The drag
// handlers (OnDragDrop, OnDragOver, OnEndDrag) are not copied. A new event is copied only if it is
// added to this list.
void TCustomZentrova::AssignEvents(const TCustomZentrova& source) {
  OnSaveComponentToFile = source.OnSaveComponentToFile;
  OnSaveItemToFile = source.OnSaveItemToFile;
  OnSaveParaToHTML = source.OnSaveParaToHTML;
  OnURLNeeded = source.OnURLNeeded;
  OnSelect = source.OnSelect;
  OnImportPicture = source.OnImportPicture;
  OnZTRightClick = source.OnZTRightClick;
  OnZTFPictureNeeded = source.OnZTFPictureNeeded;
  OnZTFImageListNeeded = source.OnZTFImageListNeeded;
  OnZTFControlNeeded = source.OnZTFControlNeeded;
  OnZTDblClick = source.OnZTDblClick;
  OnJump = source.OnJump;
  OnZTMouseMove = source.OnZTMouseMove;
  OnCopy = source.OnCopy;
  OnZTMouseDown = source.OnZTMouseDown;
  OnZTMouseUp = source.OnZTMouseUp;
  OnControlAction = source.OnControlAction;
  OnItemAction = source.OnItemAction;
  OnClick = source.OnClick;
  OnKeyDown = source.OnKeyDown;
  OnKeyUp = source.OnKeyUp;
  OnKeyPress = source.OnKeyPress;
  OnHTMLSaveImage = source.OnHTMLSaveImage;
  OnSaveImage2 = source.OnSaveImage2;
  OnDblClick = source.OnDblClick;
  OnItemHint = source.OnItemHint;
  OnReadHyperlink = source.OnReadHyperlink;
  OnWriteHyperlink = source.OnWriteHyperlink;
  OnGetNimbaraInterface = source.OnGetNimbaraInterface;
  OnPaint = source.OnPaint;
}

}  // namespace zt
