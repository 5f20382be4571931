// The object through which the rich-text core reaches the page-layout editor: every inner
// editor hands it out from OnGetNimbaraInterface, and each operation forwards to the editor.
// The control owns it for its whole life.
#pragma once

#include "model/zt_model_hooks.h"
#include "platform/rtl/types.h"
#include "viewer/smart_popup.h"

namespace nmb {

class TNimbaraEdit;

class TZTNMBInterface : public zt::IZTNimbaraInterface, public zt::IZTSmartPopupHost {
 public:
  explicit TZTNMBInterface(TNimbaraEdit* owner) : FOwner(owner) {}

  // The editor's format canvas (96 pixels per inch, whatever the screen).
  platform::TCanvas* GetFormatCanvas() override;
  void DrawControl(platform::Integer left, platform::Integer top, platform::Integer drawItemNo,
                   zt::TCustomZTData* data, platform::TCanvas* canvas) override;
  void GetMouseClientCoords(platform::TControl* control, platform::Integer& x, platform::Integer& y) override;
  void DoOnBiDiModeChange(platform::TControl* viewer) override;
  void DoAfterReadNote(zt::TCustomZTData* data, platform::Integer itemNo) override;
  platform::TControl* GetNimbaraEdit() override;
  void DoBeforeSaving(platform::TControl* parentControl) override;
  void DoOnSetHint(platform::TControl* viewer) override;
  void DoOnRepaint(platform::TControl* viewer, zt::TZTRepaintOperation operation, const platform::TRect* rect) override;
  void DoOnClear(zt::TCustomZTData* data) override;
  void DoOnFormat(zt::TCustomZTData* data) override;
  bool IsAniRectVisible(platform::TControl* viewer, platform::TRect& r, float& zoomPercent) override;
  // The client rectangle without the scroll-bar panels.
  void GetClientRect(platform::TRect& r) override;
  // The main editor's smart popup settings (nullptr without a main editor).
  zt::TZTSmartPopupProperties* GetSmartPopupProperties() override;
  float GetCurrentPageZoomPercent() override;
  void ConvertZTToNMB(platform::TPoint& clientPt) override;
  bool IsOnImportPictureAssigned() override;

 private:
  TNimbaraEdit* FOwner;
};

}  // namespace nmb
