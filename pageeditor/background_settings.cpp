/*
 * Keeps the settings for the area around the pages and renders them into an off-screen bitmap
 * sized to the owner's client area. Setters store their value and go through RebuildBackground,
 * which makes or frees the bitmap according to visibility, has DrawPageBackground paint it and
 * then tells the owner to update. Assign takes another path: it copies fields and the source's
 * ready bitmap without calling RebuildBackground.
 */
#include "pageeditor/background_settings.h"

#include <algorithm>

#include "pageeditor/nimbara_edit.h"
#include "platform/rtl/sysutils.h"

namespace nmb {

using namespace platform;

namespace {

// One channel of the gradient at step i of n, from a to b (integer division toward zero).
Integer Blend(Integer a, Integer b, Integer i, Integer n) { return i * (b - a) / n + a; }

// Each 8-bit channel is blended separately along two ramps that meet at step m. With channel
// values 0, 200 and 100, length 100 and m 50, step 25 gives 25 * 200 / 50 = 100, and step 75 gives
// 25 * -100 / 50 + 200 = 150.
TColor GradientColor(TColor begin, TColor middle, TColor end, Integer i, Integer length, Integer m) {
  const std::uint32_t cb = ColorToRGB(begin), cm = ColorToRGB(middle), ce = ColorToRGB(end);
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const Integer b = static_cast<Integer>((cb >> shift) & 0xFF), md = static_cast<Integer>((cm >> shift) & 0xFF),
                  e = static_cast<Integer>((ce >> shift) & 0xFF);
    Integer v = b;
    // Blend divides by the ramp length, so an empty ramp must be skipped. With m 0, step 0 keeps
    // the begin colour and later steps run from middle to end; with m at length or beyond, the
    // steps below length use only the first ramp.
    if (i > m && length - m > 0)
      v = Blend(md, e, i - m, length - m);
    else if (i <= m && m > 0)
      v = Blend(b, md, i, m);
    out |= static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << shift;
  }
  return static_cast<TColor>(out);
}

}  // namespace

// The owner is held as a plain pointer and used unchecked by every rebuild, so it must be non-null
// and stay alive while setters are called.
TNMBBackgroundProperty::TNMBBackgroundProperty(TNimbaraEdit* owner) : FOwner(owner) {}

TNMBBackgroundProperty::~TNMBBackgroundProperty() = default;

void TNMBBackgroundProperty::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TNMBBackgroundProperty*>(&source);
  if (!s) {
    TPersistent::Assign(source);
    return;
  }
  FPicture.Assign(s->FPicture);
  FGlobalPageBackgroundColor = s->FGlobalPageBackgroundColor;
  FColorBegin = s->FColorBegin;
  FColorEnd = s->FColorEnd;
  FTransparentColor = s->FTransparentColor;
  FFillType = s->FFillType;
  FPicturePosition = s->FPicturePosition;
  FVisible = s->FVisible;
  // The image is copied as the source prepared it. If the source is hidden or has no image, an
  // older one here is dropped so that it cannot outlive the settings it was drawn from.
  if (FVisible && s->FBackground) {
    if (!FBackground) FBackground = std::make_unique<TBitmap>();
    FBackground->Assign(*s->FBackground);
  } else {
    FBackground.reset();
  }
}

// There is no test for an unchanged value: setting the same value again still redraws the image
// and updates the owner.
template <class T>
void TNMBBackgroundProperty::StoreAndRebuild(T& field, const T& value) {
  field = value;
  RebuildBackground();
}

void TNMBBackgroundProperty::SetGlobalPageBackgroundColor(TColor v) { StoreAndRebuild(FGlobalPageBackgroundColor, v); }
void TNMBBackgroundProperty::SetColorBegin(TColor v) { StoreAndRebuild(FColorBegin, v); }
void TNMBBackgroundProperty::SetColorMiddle(TColor v) { StoreAndRebuild(FColorMiddle, v); }
void TNMBBackgroundProperty::SetColorEnd(TColor v) { StoreAndRebuild(FColorEnd, v); }
void TNMBBackgroundProperty::SetPercentMiddle(float v) { StoreAndRebuild(FPercentMiddle, v); }
void TNMBBackgroundProperty::SetTransparentColor(TColor v) { StoreAndRebuild(FTransparentColor, v); }
void TNMBBackgroundProperty::SetFillType(TNMBFillType v) { StoreAndRebuild(FFillType, v); }
void TNMBBackgroundProperty::SetPicturePosition(TNMBPicturePosition v) { StoreAndRebuild(FPicturePosition, v); }
void TNMBBackgroundProperty::SetVisible(bool v) { StoreAndRebuild(FVisible, v); }

void TNMBBackgroundProperty::SetPicture(const TPicture& v) {
  FPicture.Assign(v);
  RebuildBackground();
}

void TNMBBackgroundProperty::RebuildBackground() {
  if (FVisible) {
    // An existing bitmap is reused and only resized.
    if (!FBackground) FBackground = std::make_unique<TBitmap>();
    const Integer w = FOwner->GetClientWidth(), h = FOwner->GetClientHeight();
    FBackground->SetSize(w, h);
    DrawPageBackground(*FBackground->Canvas(), w, h);
  } else {
    FBackground.reset();
  }
  // Runs on both paths, so hiding the background refreshes the owner too.
  FOwner->UpdateBuffer();
}

void TNMBBackgroundProperty::DrawPageBackground(TCanvas& canvas, Integer width, Integer height) {
  canvas.Brush().SetStyle(bsSolid);
  switch (FFillType) {
    case nmbtfFlat:
      canvas.Brush().SetColor(FColorBegin);
      canvas.FillRect(TRect{0, 0, width, height});
      break;
    case nmbtfGradientH: {
      // Position of the middle colour in pixels: 25 percent of a width of 800 gives m = 200.
      const auto m = static_cast<Integer>(platform::Round(width * static_cast<Extended>(FPercentMiddle) / 100));
      TColor color = FColorBegin;
      for (Integer i = 0; i < width; ++i) {
        canvas.Brush().SetColor(color);
        canvas.FillRect(TRect{i, 0, i + 1, height - 1});
        // Computed after the stripe is filled, for the next one: stripe 0 takes the begin colour
        // directly and each later stripe i shows step i - 1.
        color = GradientColor(FColorBegin, FColorMiddle, FColorEnd, i, width, m);
      }
      break;
    }
    case nmbtfGradientV: {
      const auto m = static_cast<Integer>(platform::Round(static_cast<Extended>(FPercentMiddle) * height / 100));
      TColor color = FColorBegin;
      for (Integer i = 0; i < height; ++i) {
        canvas.Brush().SetColor(color);
        canvas.FillRect(TRect{0, i, width - 1, i + 1});
        color = GradientColor(FColorBegin, FColorMiddle, FColorEnd, i, height, m);
      }
      break;
    }
  }
  TGraphic* graphic = FPicture.Graphic();
  // An empty picture must stop here: a zero width or height would keep the tile loops from
  // advancing and would be a divisor in the scale case.
  if (!graphic || graphic->Width() <= 0 || graphic->Height() <= 0) return;
  // These settings change the stored picture's own bitmap, and are applied at each draw so that
  // the current transparent colour counts.
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
    bitmap->SetTransparentMode(tmFixed);
    bitmap->SetTransparentColor(FTransparentColor);
    bitmap->SetTransparent(FTransparentColor != clNone);
  }
  const Integer w = graphic->Width(), h = graphic->Height();
  switch (FPicturePosition) {
    case nmbtpNone: break;
    case nmbtpTopLeft: canvas.Draw(0, 0, graphic); break;
    // A picture larger than the area gets a negative offset and loses both edges: 1000 wide in 800
    // starts at -100.
    case nmbtpCenter: canvas.Draw((width - w) / 2, (height - h) / 2, graphic); break;
    case nmbtpTile:
      for (Integer y = 0; y < height; y += h)
        for (Integer x = 0; x < width; x += w) canvas.Draw(x, y, graphic);
      break;
    case nmbtpStretch: canvas.StretchDraw(TRect{0, 0, width, height}, graphic); break;
    case nmbtpScale: {
      // The smaller ratio keeps the proportions and fits both sides. A 400 x 200 picture in a 1000
      // x 300 area has ratios 2.5 and 1.5, so it is drawn 600 x 300 from the top left corner.
      const double r = std::min(static_cast<double>(width) / w, static_cast<double>(height) / h);
      canvas.StretchDraw(TRect{0, 0, std::min(static_cast<Integer>(w * r), width),
                               std::min(static_cast<Integer>(h * r), height)},
                         graphic);
      break;
    }
  }
}

}  // namespace nmb
