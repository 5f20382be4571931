#include "model/items/control_images.h"

#include "platform/gdi/gdi_dc.h"
#include "platform/ui/form_render.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_draw.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_memo.h"
#include "platform/ui/std_panels.h"

namespace zt {

using platform::Integer;
using platform::TCanvas;
using platform::TRect;

namespace {

void DrawButton(platform::TButton& button, TCanvas& canvas, const TRect& r) {
  const TRect content = platform::DrawButtonFace(canvas, r, false, button.Default());
  canvas.Font().Assign(button.Font());
  canvas.Brush().SetStyle(platform::bsClear);
  platform::DrawCaption(canvas, content, button.Caption(), platform::kTextCenter | platform::kTextVCenter,
                        button.Enabled());
}

// The edit's frame: filled with its colour, with a border a sunken edge (3-D) or a one-pixel
// rectangle (flat), then one pixel more; answers the room left for the text.
TRect DrawEditFrame(TCanvas& canvas, TRect r, const platform::TCustomEdit& edit) {
  platform::FillSolid(canvas, r, edit.Color());
  edit.DrawFrame(canvas, r);
  return TRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

void DrawEdit(platform::TCustomEdit& edit, TCanvas& canvas, const TRect& r) {
  const TRect text = DrawEditFrame(canvas, r, edit);
  canvas.Font().Assign(edit.Font());
  canvas.Brush().SetStyle(platform::bsClear);
  // What the screen shows: a password stays masked on paper too.
  platform::DrawCaption(canvas, text, edit.DisplayText(), platform::kTextLeft | platform::kTextNoPrefix,
                        edit.Enabled());
}

// The memo: the edit's frame, its lines as the memo aligns them (wrapped as it wraps them).
void DrawMemo(platform::TCustomMemo& memo, TCanvas& canvas, const TRect& r) {
  const TRect text = DrawEditFrame(canvas, r, memo);
  canvas.Font().Assign(memo.Font());
  canvas.Brush().SetStyle(platform::bsClear);
  platform::DrawCaption(canvas, text, memo.Text(), platform::MemoTextFlags(memo), memo.Enabled());
}

// The graphic control paints itself onto the canvas's device context, moved to (X, Y).
void DrawGraphicControl(platform::TGraphicControl& control, TCanvas& canvas, Integer X, Integer Y) {
  platform::HDC dc = canvas.Handle();
  const int saved = platform::SaveDC(dc);
  control.ControlState().Include(platform::csPaintCopy);
  try {
    platform::OffsetViewportOrgEx(dc, X, Y, nullptr);
    platform::IntersectClipRect(dc, 0, 0, control.Width(), control.Height());
    control.Perform(platform::WM_PAINT, reinterpret_cast<platform::WPARAM>(dc));
  } catch (...) {
    control.ControlState().Exclude(platform::csPaintCopy);
    platform::RestoreDC(dc, saved);
    throw;
  }
  control.ControlState().Exclude(platform::csPaintCopy);
  platform::RestoreDC(dc, saved);
}

// The platform's paint-to-device: the control as the screen shows it.
void PaintWindowed(platform::TWinControl& control, TCanvas& canvas, Integer X, Integer Y) {
  platform::TBitmap shot;
  platform::RenderControl(control, shot);
  canvas.Draw(X, Y, &shot);
}

}  // namespace

void DrawControlImage(platform::TControl& Control, TCanvas& Canvas, Integer X, Integer Y) {
  const TRect r{X, Y, X + Control.Width(), Y + Control.Height()};
  if (auto* button = dynamic_cast<platform::TButton*>(&Control)) {
    DrawButton(*button, Canvas, r);
  } else if (auto* memo = dynamic_cast<platform::TCustomMemo*>(&Control)) {
    DrawMemo(*memo, Canvas, r);
  } else if (auto* edit = dynamic_cast<platform::TCustomEdit*>(&Control)) {
    DrawEdit(*edit, Canvas, r);
  } else if (auto* panel = dynamic_cast<platform::TPanel*>(&Control)) {
    PaintWindowed(*panel, Canvas, X, Y);
    for (Integer i = 0; i < panel->ControlCount(); ++i) {
      platform::TControl* child = panel->Controls(i);
      if (!dynamic_cast<platform::TGraphicControl*>(child))
        DrawControlImage(*child, Canvas, X + child->Left(), Y + child->Top());
    }
  } else if (auto* graphic = dynamic_cast<platform::TGraphicControl*>(&Control)) {
    DrawGraphicControl(*graphic, Canvas, X, Y);
  } else if (auto* windowed = dynamic_cast<platform::TWinControl*>(&Control)) {
    PaintWindowed(*windowed, Canvas, X, Y);
  }
}

std::unique_ptr<platform::TBitmap> GetControlImage(platform::TControl& Control) {
  if (Control.Width() <= 0 || Control.Height() <= 0) return nullptr;
  auto bmp = std::make_unique<platform::TBitmap>(Control.Width(), Control.Height(), platform::pf24bit);
  platform::FillSolid(*bmp->Canvas(), TRect{0, 0, Control.Width(), Control.Height()}, platform::clWhite);
  DrawControlImage(Control, *bmp->Canvas(), 0, 0);
  bmp->Modified();
  return bmp;
}

}  // namespace zt
