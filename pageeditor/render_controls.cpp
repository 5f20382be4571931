// Render controls on the pages: controls that show a rectangle of another window (a video, a
// preview). A screen paint notes each one it draws and tells it which part of it the client area
// shows; after the paint the back buffer gets, at each one's place, the picture the control
// holds (black while it shows nothing).
#include <algorithm>
#include <cmath>

#include "pageeditor/canvas_state.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/nmb_win_control.h"
#include "pageeditor/rect_utils.h"

namespace nmb {

using namespace platform;

namespace {

void FillBlack(TCanvas& canvas, const TRect& r) {
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clBlack);
  canvas.FillRect(r);
}

}  // namespace

void TNimbaraEdit::NoteRenderControl(TNMBRenderControl& control, const TRect& screen, float scaleX, float scaleY) {
  if (std::find(RControls.begin(), RControls.end(), &control) == RControls.end()) {
    RControls.push_back(&control);
    control.FreeNotification(this);
  }
  const TRect client = GetClientRect();
  TRect shown;
  if (IsRectEmpty(screen) || !IntersectRect(shown, screen, client)) {
    control.SetRenderVisible(false);
    return;
  }
  if (shown != control.PrepareDisplayRect) control.PrepareDisplayRect = shown;
  // The shown part in the control's own pixels.
  TRect source = shown;
  OffsetRect(source, -screen.left, -screen.top);
  const double sx = scaleX > 0 ? scaleX : 1.0, sy = scaleY > 0 ? scaleY : 1.0;
  control.SetSourceRect(TRect{RoundInt(source.left / sx), RoundInt(source.top / sy), RoundInt(source.right / sx),
                              RoundInt(source.bottom / sy)});
  control.SetRenderVisible(true);
}

void TNimbaraEdit::CopyRenderControls(TCanvas& canvas, const TRect& clip, bool toControls) {
  const TRect client = GetClientRect();
  for (TNMBRenderControl* control : RControls) {
    // Display rectangles are client coordinates; the back buffer starts at the client origin.
    TRect display = control->DisplayRect();
    OffsetRect(display, -client.left, -client.top);
    TRect area;
    if (!IntersectRect(area, display, clip)) continue;
    if (!control->RenderVisible()) {
      FillBlack(canvas, area);
      if (toControls && control->HandleAllocated()) {
        TBitmap& own = control->BackBuffer();
        if (own.Width() > 0 && own.Height() > 0) FillBlack(*own.Canvas(), TRect{0, 0, own.Width(), own.Height()});
      }
      continue;
    }
    const TDeviceClip within(canvas, area);
    TBitmap& own = control->BackBuffer();
    if (IsRectEmpty(control->SourceRect()) || own.Width() <= 0 || own.Height() <= 0)
      FillBlack(canvas, display);
    else
      canvas.CopyRect(display, own.Canvas(), control->SourceRect());
  }
}

void TNimbaraEdit::PrepareVideo() {
  if (!bClientRect) return;
  for (TNMBRenderControl* control : RControls)
    if (control->PrepareDisplayRect != control->DisplayRect()) control->PrepareDisplay();
  const TRect client = GetClientRect();
  CopyRenderControls(*bClientRect->Canvas(), TRect{0, 0, client.Width(), client.Height()}, true);
}

}  // namespace nmb
