/*
 * Shows a picture in a control and keeps the two in step. A change reported by the picture runs
 * one handler, which passes on transparency, resizes when asked and repaints. Painting asks
 * DestRect for the target area afresh, so the layout setters only store a flag and invalidate.
 */
#include "platform/ui/std_image.h"

#include <algorithm>

namespace platform {

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
  picture_.OnChange = [this](TPicture&) { PictureChanged(); };
}

TImage::~TImage() { picture_.OnChange = nullptr; }

void TImage::PictureChanged() {
  TGraphic* g = picture_.Graphic();
  // Bitmaps take the control's setting; other kinds keep their own (alpha, icons).
  if (g && g->ClassName() == "TBitmap" && transparent_ != g->Transparent()) g->SetTransparent(transparent_);
  // An empty picture leaves the bounds alone, so the control does not collapse to nothing.
  if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
    SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
  Invalidate();
}

void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}
void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}
void TImage::SetProportional(bool v) {
  proportional_ = v;
  Invalidate();
}
void TImage::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  PictureChanged();
}
void TImage::SetAutoSize(bool v) {
  autoSize_ = v;
  if (v) PictureChanged();
}

// With stretch and proportional set, a 200x100 picture in a 105x105 control gets height 100 * 105
// / 200 = 52, which fits, so it is drawn 105x52; centring puts it at y = (105 - 52) / 2 = 26.
TRect TImage::DestRect() const {
  Integer w = picture_.Width(), h = picture_.Height();
  Integer cw = Width(), ch = Height();
  if (w <= 0 || h <= 0) return TRect{};
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    if (proportional_) {
      // The largest size of the picture's aspect inside the control.
      Int64 byWidthH = static_cast<Int64>(h) * cw / w;
      if (byWidthH <= ch) {
        h = static_cast<Integer>(byWidthH);
        w = cw;
      } else {
        // Needs the picture's own height, so it must run before h is overwritten.
        w = static_cast<Integer>(static_cast<Int64>(w) * ch / h);
        h = ch;
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  Integer x = 0, y = 0;
  if (center_) {
    x = (cw - w) / 2;
    y = (ch - h) / 2;
  }
  return TRect{x, y, x + w, y + h};
}

void TImage::Paint() {
  TGraphic* g = picture_.Graphic();
  if (!g || g->Empty()) return;
  TRect r = DestRect();
  if (r.Width() <= 0 || r.Height() <= 0) return;
  if (r.Width() == g->Width() && r.Height() == g->Height())
    Canvas()->Draw(r.left, r.top, g);
  else
    Canvas()->StretchDraw(r, g);
}

}  // namespace platform
