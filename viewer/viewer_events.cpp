// The viewer's deferred events and the copying of its application events.
#include <algorithm>

#include "platform/ui/message_queue.h"
#include "viewer/viewer.h"

namespace zt {

void TCustomZentrova::PostDeferredEvent(std::unique_ptr<TZTMessageData> record) {
  if (!record || !HandleAllocated()) return;
  TZTMessageData* posted = record.get();
  FDeferredEvents.push_back(std::move(record));
  if (!platform::PostMessage(Handle(), WM_ZTDEFERREDEVENT, 0, reinterpret_cast<platform::LPARAM>(posted)))
    FDeferredEvents.pop_back();
}

void TCustomZentrova::DestroyWnd() {
  TZTScroller::DestroyWnd();
  FDeferredEvents.clear();
}

void TCustomZentrova::HandleDeferredEvent(platform::TMessage& message) {
  auto* posted = reinterpret_cast<TZTMessageData*>(message.LParam);
  auto it = std::find_if(FDeferredEvents.begin(), FDeferredEvents.end(),
                         [&](const std::unique_ptr<TZTMessageData>& r) { return r.get() == posted; });
  if (it == FDeferredEvents.end()) return;  // not posted by this viewer
  const std::unique_ptr<TZTMessageData> record = std::move(*it);
  FDeferredEvents.erase(it);
  switch (record->Event) {
    case ztetZTDblClick: {
      auto& r = static_cast<TZTDblClickMessageData&>(*record);
      ZTData->DoZTDblClick(r.ClickedWord, r.StyleNo);
      break;
    }
    case ztetJump:
      if (OnJump) OnJump(this, static_cast<TZTJumpMessageData&>(*record).id);
      break;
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

void TCustomZentrova::DoEndDrag(platform::TObject* target, Integer x, Integer y) {
  if (OnEndDrag) OnEndDrag(this, target, x, y);
}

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
