#include "export/core/support/image_support.h"

#include <cmath>

#include "export/core/engine/document_engine.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/sysutils.h"

namespace ox {

namespace {

Integer RoundPixels(double value) { return static_cast<Integer>(platform::Round(value)); }

// Resizes the bitmap and covers it with the brush (the platform fills new pixels white).
void ResizeAndFill(platform::TBitmap& bitmap, Integer width, Integer height, const platform::TBrush& brush) {
  bitmap.SetSize(width, height);
  platform::TCanvas* canvas = bitmap.Canvas();
  canvas->Brush().Assign(brush);
  canvas->FillRect(platform::TRect{0, 0, width, height});
}

}  // namespace

std::unique_ptr<platform::TBitmap> GetImageBitmap(const ToxCustomDocumentEngine& Engine, const ToxImageItem& Item) {
  auto bitmap = std::make_unique<platform::TBitmap>();
  platform::TGraphic* picture = Engine.GetImageResource(Item.IndexNo);
  if (!picture || picture->Empty()) return bitmap;
  const ToxImageSettings& settings = Item.Settings;
  const ToxCapabilities caps = Engine.Capabilities();
  const bool engineStretches = caps.Contains(ckImageStretch), engineFrames = caps.Contains(ckImageFrame);
  const Integer pw = picture->Width(), ph = picture->Height();
  const Integer sw = RoundPixels(Item.Width), sh = RoundPixels(Item.Height);
  const double dw = Item.DisplayRect.Right - Item.DisplayRect.Left, dh = Item.DisplayRect.Bottom - Item.DisplayRect.Top;

  bitmap->SetPixelFormat(settings.ImagePixelFormat == platform::pfCustom ? platform::pf24bit : settings.ImagePixelFormat);
  ResizeAndFill(*bitmap, pw, ph, Item.Brush);
  if (settings.Transparent) bitmap->SetTransparentColor(Item.Brush.Color());
  platform::TCanvas* canvas = bitmap->Canvas();

  if (settings.AutoSize || (settings.Stretch && !engineStretches)) {
    ResizeAndFill(*bitmap, sw, sh, Item.Brush);
    canvas->StretchDraw(platform::TRect{0, 0, sw, sh}, picture);
  } else if (settings.Stretch) {
    canvas->Draw(0, 0, picture);
  } else if (!settings.Center) {
    if (engineFrames)
      ResizeAndFill(*bitmap, dw >= pw ? pw : sw, dh >= ph ? ph : sh, Item.Brush);
    else
      ResizeAndFill(*bitmap, sw, sh, Item.Brush);
    canvas->Draw(0, 0, picture);
  } else {
    const Integer cx = RoundPixels((sw - pw) / 2.0), cy = RoundPixels((sh - ph) / 2.0);
    if (!engineFrames) {
      ResizeAndFill(*bitmap, sw, sh, Item.Brush);
      canvas->Draw(cx, cy, picture);
    } else if (dw > pw && dh > ph) {
      canvas->Draw(0, 0, picture);
    } else if (dw < pw && dh < ph) {
      ResizeAndFill(*bitmap, sw, sh, Item.Brush);
      canvas->Draw(cx, cy, picture);
    } else if (dw < pw) {
      ResizeAndFill(*bitmap, sw, ph, Item.Brush);
      canvas->Draw(cx, 0, picture);
    } else {
      ResizeAndFill(*bitmap, pw, sh, Item.Brush);
      canvas->Draw(0, cy, picture);
    }
  }
  bitmap->Modified();
  return bitmap;
}

std::unique_ptr<platform::TMemoryStream> BitmapToJPEGStream(const platform::TBitmap& Bitmap, Integer Quality) {
  auto stream = std::make_unique<platform::TMemoryStream>();
  if (Bitmap.Empty()) return stream;
  platform::TJPEGImage jpeg;
  jpeg.SetCompressionQuality(Quality);
  if (Bitmap.Height() == 1) {
    platform::TBitmap taller;
    taller.Assign(Bitmap);
    taller.SetSize(Bitmap.Width(), 2);
    jpeg.Assign(taller);
  } else {
    jpeg.Assign(Bitmap);
  }
  jpeg.SaveToStream(*stream);
  stream->SetPosition(0);
  return stream;
}

}  // namespace ox
