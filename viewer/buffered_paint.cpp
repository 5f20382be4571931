#include "viewer/buffered_paint.h"

#include "foundation/styles/zt_style.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "viewer/control_data.h"

namespace zt {

bool PaintThroughBitmap(platform::TCanvas* canvas, const platform::TRect& clip,
                        const std::function<void(platform::TCanvas*)>& paint, std::string& error) {
  const Integer w = clip.Width(), h = clip.Height();
  if (!canvas || w <= 0 || h <= 0) return true;
  platform::TBitmap buffer(w, h);
  bool ok = true;
  try {
    paint(buffer.Canvas());
  } catch (const platform::Exception& e) {
    ok = false;
    error = e.Message();
  }
  const std::uint32_t oldMode = canvas->CopyMode();
  canvas->SetCopyMode(platform::SRCCOPY);
  canvas->CopyRect(clip, buffer.Canvas(), platform::Rect(0, 0, w, h));
  canvas->SetCopyMode(oldMode);
  return ok;
}

void DrawPaintError(platform::TCanvas* canvas, const std::string& message) {
  platform::TFont& font = canvas->Font();
  font.SetName("Arial");
  font.SetSize(10);
  font.SetColor(0x0000FF);
  font.SetStyle({});
  canvas->Brush().SetStyle(platform::bsSolid);
  canvas->Brush().SetColor(0xFFFFFF);
  canvas->TextOut(0, 0, platform::UTF8ToUTF16("Error:" + message));
}

void TZTControlData::PaintBuffered() {
  if (State.Contains(ztstSkipFormatting)) return;
  if (GetAbsoluteRootData()->State.Contains(ztstFormattingPart)) return;
  platform::TCanvas* canvas = GetCanvas();
  if (!canvas) return;
  const platform::TRect clip = canvas->ClipRect();
  // The focus rectangle and the drop caret are XOR drawings over the document.
  DrawFocusedRect(canvas);
  DrawDragDropCaret(canvas, false);
  std::string error;
  const bool ok = PaintThroughBitmap(
      canvas, clip,
      [&](platform::TCanvas* buffer) {
        if (TZTStyle* style = GetZTStyle()) DrawBackground(buffer, clip, style->GraphicInterface());
        PaintTo(buffer, clip, false, false, false, false, 0, 0, 0, ItemCount() - 1);
      },
      error);
  if (!ok) DrawPaintError(canvas, error);
  DrawDragDropCaret(canvas, false);
  DrawFocusedRect(canvas);
}

}  // namespace zt
