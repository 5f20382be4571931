/*
 * Turns text or a picture into a bitmap sized for its rotated form and shifts the caller's X and Y
 * by where the starting corner landed in it. Text is drawn in one go by the canvas with a turned
 * font, after its box has been worked out from the unrotated extent. A picture is resampled pixel
 * by pixel from the source, without blending.
 */
#include "export/core/support/rotated_bitmaps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/core/support/font_services.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"

namespace ox {

using platform::Round;

void DrawRotatedTextBitmap(const UnicodeString& Text, Integer Angle, platform::TBitmap& Bitmap, double& X, double& Y,
                           double Stretch) {
  platform::TCanvas& canvas = *Bitmap.Canvas();
  canvas.Font().SetOrientation(Angle * 10);
  StretchFont(canvas.Font(), Stretch);
  const platform::TSize extent = canvas.TextExtent(Text);
  const double w = extent.cx, h = extent.cy;
  // The second addition and remainder bring negative angles into 0 to 359: -30 becomes 330.
  const int angle = ((Angle % 360) + 360) % 360;
  // The angle folded into the first quadrant.
  const double folded = angle < 90 ? 90 - angle : angle < 180 ? angle - 90 : angle < 270 ? 270 - angle : angle - 270;
  const double s = std::sin(folded * std::numbers::pi / 180), c = std::cos(folded * std::numbers::pi / 180);
  const auto W1 = static_cast<Integer>(Round(s * w)), H1 = static_cast<Integer>(Round(c * h));
  const auto W2 = static_cast<Integer>(Round(w * c)), H2 = static_cast<Integer>(Round(h * s));
  // A text 100 by 20 at 90 degrees has s = 0 and c = 1, so the bitmap is 20 wide and 100 high, the
  // origin is (0, 100) and Y falls by 100.
  Bitmap.SetSize(W1 + H1, W2 + H2);
  Bitmap.SetTransparent(true);
  canvas.Brush().SetStyle(platform::bsClear);
  platform::TPoint origin = angle < 90 ? platform::TPoint{0, W2}
                            : angle < 180 ? platform::TPoint{W1, W2 + H2}
                            : angle < 270 ? platform::TPoint{W1 + H1, H2}
                                          : platform::TPoint{H1, 0};
  canvas.TextOut(origin.x, origin.y, Text);
  Bitmap.Modified();
  X -= origin.x;
  Y -= origin.y;
}

std::unique_ptr<platform::TBitmap> RotateBitmap(const platform::TBitmap& Bitmap, double& X, double& Y, TColor BackColor,
                                                double Angle) {
  const double r = Angle * std::numbers::pi / 180, s = std::sin(r), c = std::cos(r);
  const double W = Bitmap.Width(), H = Bitmap.Height();
  // The four corners turned about the top-left one, with y pointing down; since that corner stays
  // at 0, the minima are never above 0.
  const Int64 xs[4] = {0, Round(W * c), Round(H * s + W * c), Round(H * s)};
  const Int64 ys[4] = {0, Round(-W * s), Round(H * c - W * s), Round(H * c)};
  const Int64 minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
  const Int64 minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
  auto rotated = std::make_unique<platform::TBitmap>(static_cast<Integer>(maxX - minX), static_cast<Integer>(maxY - minY),
                                                     Bitmap.PixelFormat());
  for (Integer i = 0; i < rotated->Height(); ++i) {
    for (Integer j = 0; j < rotated->Width(); ++j) {
      const double D = static_cast<double>(j + minX), C = static_cast<double>(i + minY);
      // The turn run backwards from target to source, so each target pixel gets exactly one value
      // and the result has no holes.
      const Int64 sx = Round(D * c - C * s), sy = Round(C * c + D * s);
      const bool inside = sx >= 0 && sy >= 0 && sx < Bitmap.Width() && sy < Bitmap.Height();
      rotated->SetPixel(j, i, inside ? Bitmap.GetPixel(static_cast<Integer>(sx), static_cast<Integer>(sy)) : BackColor);
    }
  }
  X += static_cast<double>(minX);
  Y += static_cast<double>(minY);
  return rotated;
}

}  // namespace ox
