// A page-layout editor host for tests: it answers the rich-text core's questions with neutral
// values and counts the notifications it gets.
#pragma once

#include "model/zt_model_hooks.h"

namespace zt {

// Stands in for the host wherever the core calls through IZTNimbaraInterface. Hint, clear and
// format notifications raise their counters, and formatting also records which document it was
// for, so a test can trigger an action and then read the public fields. The counters are not reset
// here, so a test compares them with their earlier values or uses a new host.
class TCountingNimbaraHost : public IZTNimbaraInterface {
 public:
  int hints = 0, clears = 0, formats = 0;
  // Not owned; valid only as long as that document lives.
  TCustomZTData* lastFormatted = nullptr;

  platform::TCanvas* GetFormatCanvas() override { return nullptr; }
  void DrawControl(platform::Integer, platform::Integer, platform::Integer, TCustomZTData*,
                   platform::TCanvas*) override {}
  void GetMouseClientCoords(platform::TControl*, platform::Integer&, platform::Integer&) override {}
  void DoOnBiDiModeChange(platform::TControl*) override {}
  void DoAfterReadNote(TCustomZTData*, platform::Integer) override {}
  platform::TControl* GetNimbaraEdit() override { return nullptr; }
  void DoBeforeSaving(platform::TControl*) override {}
  void DoOnSetHint(platform::TControl*) override { ++hints; }
  void DoOnRepaint(platform::TControl*, TZTRepaintOperation, const platform::TRect*) override {}
  void DoOnClear(TCustomZTData*) override { ++clears; }
  void DoOnFormat(TCustomZTData* data) override {
    ++formats;
    lastFormatted = data;
  }
  bool IsAniRectVisible(platform::TControl*, platform::TRect&, float&) override { return false; }
  void GetClientRect(platform::TRect&) override {}
  // A percentage, so 100 means no scaling.
  float GetCurrentPageZoomPercent() override { return 100; }
  void ConvertZTToNMB(platform::TPoint&) override {}
  bool IsOnImportPictureAssigned() override { return false; }
};

}  // namespace zt
