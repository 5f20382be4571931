// What the document model calls in the subsystems above it: the page-layout editor's interface
// and the editing, table and writer services. Declared here, answered above.
#pragma once

#include <memory>

#include "platform/rtl/types.h"

namespace platform {
class TBitmap;
class TCanvas;
class TControl;
}  // namespace platform

namespace zt {

class TCustomZTData;

enum TZTRepaintOperation { ztrrInvalidate, ztrrUpdate };

// What happens to an embedded control (reported to the application through the root).
enum TZTControlAction {
  ztcaDestroy, ztcaBeforeZTFSave, ztcaAfterZTFSave, ztcaAfterZTFLoad, ztcaMoveToUndoList, ztcaMoveFromUndoList,
  ztcaDestroyInUndoList
};

// Long operations that report their progress, and where they are.
enum TZTLongOperation { ztloLoading };
enum TZTProgressStage { ztpsStarting, ztpsRunning, ztpsEnding };

// Places of the RTF and HTML output where the application may add code of its own.
enum TZTRTFSaveArea { zt_rtfs_Doc, zt_rtfs_TextStyle, zt_rtfs_ParaStyle, zt_rtfs_ListStyle, zt_rtfs_RowProps,
                      zt_rtfs_CellProps };
enum TZTHTMLSaveArea { zt_thms_Head, zt_thms_BodyAttribute, zt_thms_Body, zt_thms_End };

// The window that embedded controls are children of (the viewer): it turns the document-relative
// top an item handed over in the control's Tag into the control's Top, within the range it keeps.
class IZTChildControlHost {
 public:
  virtual ~IZTChildControlHost() = default;
  virtual void PlaceChildVertically(platform::TControl& Control) = 0;
};

// A printing view whose print component may supply the pictures of embedded controls (its
// OnPrintComponent event). False when it has no such event; otherwise Image is the event's
// answer (nullptr: the control prints nothing).
class IZTPrintComponentSource {
 public:
  virtual ~IZTPrintComponentSource() = default;
  virtual bool GetPrintComponentImage(platform::TControl* Control, std::unique_ptr<platform::TBitmap>& Image) = 0;
};

// The page-layout editor as a hosted document sees it. Obtained anew for every use through
// TCustomZTData::GetNimbaraInterface; nullptr means a plain viewer's document.
class IZTNimbaraInterface {
 public:
  virtual ~IZTNimbaraInterface() = default;
  virtual platform::TCanvas* GetFormatCanvas() = 0;
  virtual void DrawControl(platform::Integer left, platform::Integer top, platform::Integer drawItemNo,
                           TCustomZTData* data, platform::TCanvas* canvas) = 0;
  virtual void GetMouseClientCoords(platform::TControl* control, platform::Integer& x, platform::Integer& y) = 0;
  virtual void DoOnBiDiModeChange(platform::TControl* viewer) = 0;
  // A note item was read into `data` at `itemNo`.
  virtual void DoAfterReadNote(TCustomZTData* data, platform::Integer itemNo) = 0;
  virtual platform::TControl* GetNimbaraEdit() = 0;
  // Before a root document is saved to the native format.
  virtual void DoBeforeSaving(platform::TControl* parentControl) = 0;
  virtual void DoOnSetHint(platform::TControl* viewer) = 0;
  // rect nullptr: the whole inner editor.
  virtual void DoOnRepaint(platform::TControl* viewer, TZTRepaintOperation operation,
                           const platform::TRect* rect) = 0;
  virtual void DoOnClear(TCustomZTData* data) = 0;
  // `data` (an editor's document) was formatted and its caret placed.
  virtual void DoOnFormat(TCustomZTData* data) = 0;
  // r (the viewer's client coordinates) mapped onto the page editor; zoomPercent its page's zoom.
  virtual bool IsAniRectVisible(platform::TControl* viewer, platform::TRect& r, float& zoomPercent) = 0;
  virtual void GetClientRect(platform::TRect& r) = 0;
  virtual float GetCurrentPageZoomPercent() = 0;
  virtual void ConvertZTToNMB(platform::TPoint& clientPt) = 0;
  // The inner editors' import handler is a relay, assigned whatever the page editor's own
  // OnImportPicture is: this tells whether a handler really waits.
  virtual bool IsOnImportPictureAssigned() = 0;
};

}  // namespace zt
