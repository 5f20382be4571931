/*
 * Drawing helpers that work through a TZTGraphicInterface where one is given or through GDI
 * directly. They set up the resolutions that the device unit conversions use, reduce pictures to a
 * palette, scale pictures for a device, and draw shading, patterned lines and connectors. Styled
 * lines are drawn by one loop over a list of segments, apart from solid lines and round dots,
 * which return earlier. Several functions change the canvas's pen or brush and leave it so;
 * ShadeRectangle puts the DC state back.
 */
#include "foundation/graphics/drawing_helpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/pen_brush.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/sysutils.h"

namespace zt {

// Fills the four resolutions and leaves the margins as they are. The screen canvas or DC obtained
// here is given back in the same branch.
void InitScreenAndDevice(TZTScreenAndDevice& sad, TCanvas* canvas, TZTGraphicInterface* gi) {
  if (gi) {
    TCanvas* screen = gi->CreateScreenCanvas();
    sad.ppixScreen = gi->GetDeviceCaps(screen, platform::LOGPIXELSX);
    sad.ppiyScreen = gi->GetDeviceCaps(screen, platform::LOGPIXELSY);
    gi->DestroyScreenCanvas(screen);
  } else {
    platform::HDC dc = platform::GetDC(0);
    sad.ppixScreen = platform::GetDeviceCaps(dc, platform::LOGPIXELSX);
    sad.ppiyScreen = platform::GetDeviceCaps(dc, platform::LOGPIXELSY);
    platform::ReleaseDC(0, dc);
  }
  // Without a canvas (or a graphics interface to ask) the device is the screen.
  sad.ppixDevice = gi && canvas ? gi->GetDeviceCaps(canvas, platform::LOGPIXELSX) : sad.ppixScreen;
  sad.ppiyDevice = gi && canvas ? gi->GetDeviceCaps(canvas, platform::LOGPIXELSY) : sad.ppiyScreen;
}

// A bitmap answers for itself and a JPEG has no transparency. Other kinds count as transparent,
// and so does null, since both casts fail on it.
bool IsGraphicTransparent(const platform::TGraphic* graphic) {
  if (const auto* bitmap = dynamic_cast<const platform::TBitmap*>(graphic)) return bitmap->Transparent();
  if (dynamic_cast<const platform::TJPEGImage*>(graphic)) return false;
  return true;
}

namespace {

// Each pixel's colour replaced by its nearest entry of `colours`, its coverage kept: 8-bit
// pixels cannot carry an alpha channel.
platform::TPixelSurface AlphaOnPalette(const platform::TPixelSurface& surface,
                                       const std::vector<platform::RGBQUAD>& colours) {
  // The palette version supplies the colours, while the copy of the original supplies the alpha
  // and keeps the 32-bit format.
  const platform::TPixelSurface mapped = surface.OnPalette(colours);
  platform::TPixelSurface result = surface;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(surface.Width()));
  std::vector<std::uint32_t> nearest(row.size());
  for (int y = 0; y < surface.Height(); ++y) {
    result.ReadRow(y, row.data());
    mapped.ReadRow(y, nearest.data());
    // A pixel 0x80123456 whose nearest colour is 0x102030 becomes 0x80102030.
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = (row[x] & 0xFF000000u) | (nearest[x] & 0x00FFFFFFu);
    result.WriteRow(y, row.data());
  }
  return result;
}

}  // namespace

void ApplyPaletteToGraphic(platform::TGraphic* graphic, const platform::LOGPALETTE* logPalette) {
  if (!graphic || !logPalette || logPalette->palNumEntries == 0 || graphic->Empty()) return;
  std::vector<platform::RGBQUAD> colours(logPalette->palNumEntries);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const platform::PALETTEENTRY& e = logPalette->palPalEntry[i];
    // RGBQUAD stores blue first while PALETTEENTRY stores red first, hence the swapped order.
    colours[i] = platform::RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
  }
  if (auto* jpeg = dynamic_cast<platform::TJPEGImage*>(graphic)) {
    jpeg->SetPixelFormat(platform::jf8Bit);
    jpeg->SetPalette(std::move(colours));
    return;
  }
  auto* bitmap = dynamic_cast<platform::TBitmap*>(graphic);
  if (!bitmap) return;
  const platform::TPixelSurface& surface = bitmap->Surface();
  if (bitmap->AlphaFormat() == platform::afDefined && surface.BitCount() == 32) {
    bitmap->SetSurface(AlphaOnPalette(surface, colours));
    return;
  }
  // A fixed transparent colour goes where its pixels go, so that they stay transparent.
  const bool fixedKey = bitmap->TransparentMode() == platform::tmFixed;
  // Read before the surface is replaced, while the colour still belongs to the old pixels.
  const std::uint32_t key = platform::ColorToRGB(bitmap->TransparentColor()) & 0xFFFFFF;
  bitmap->SetSurface(surface.OnPalette(colours));
  if (fixedKey) {
    const std::vector<platform::RGBQUAD>& table = bitmap->Palette();
    // The key is matched against the new palette, so it becomes an exact entry of it; the old
    // value might no longer occur in the picture.
    const platform::RGBQUAD& entry = table[static_cast<std::size_t>(platform::NearestPaletteIndex(table, key))];
    bitmap->SetTransparentColor(platform::RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue));
  }
}

void DrawGraphicToDevice(TCanvas* canvas, Integer x, Integer y, TZTGraphicInterface* gi, bool stretch,
                         platform::TGraphic* graphic, const TZTScreenAndDevice* sad, Integer height, Integer width) {
  if (!graphic) return;
  // A negative size asks for the graphic's own; zero is kept as zero.
  if (width < 0) width = graphic->Width();
  if (height < 0) height = graphic->Height();
  if (sad) {
    // Just the size is scaled, so x and y must already be in device pixels.
    width = ScreenToDeviceX(width, sad);
    height = ScreenToDeviceY(height, sad);
  }
  const TRect r = platform::Rect(x, y, x + width, y + height);
  // Without stretch, just bitmaps are drawn; another kind of graphic leaves the canvas untouched.
  if (stretch) gi->StretchDrawGraphic(canvas, r, graphic);
  else if (auto* bitmap = dynamic_cast<platform::TBitmap*>(graphic)) gi->PrintBitmap(canvas, r, bitmap);
}

// Covers every second pixel with the colour in a checkerboard and leaves the others as they were.
// A monochrome pattern brush paints its 0 bits in the text colour and its 1 bits in the background
// colour, and both passes rely on that.
void ShadeRectangle(TCanvas* canvas, const TRect& r, TColor color) {
  static constexpr std::uint8_t kChecker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  platform::HDC dc = canvas->Handle();
  if (!dc) return;
  platform::HBRUSH brush = platform::CreateMonoPatternBrush(kChecker);
  platform::HGDIOBJ oldBrush = platform::SelectObject(dc, brush);
  // First pass: 0 bits are black and clear their pixels, 1 bits are white and AND leaves theirs
  // unchanged.
  platform::COLORREF oldText = platform::SetTextColor(dc, 0x000000);
  platform::COLORREF oldBack = platform::SetBkColor(dc, 0xFFFFFF);
  platform::PatBlt(dc, r.left, r.top, r.Width(), r.Height(), 0x00A000C9);  // destination AND pattern
  // Second pass: the cleared pixels take the colour by OR, and black on the 1 bits changes
  // nothing. Without the clearing, the old pixels would mix into the colour.
  platform::SetTextColor(dc, platform::ColorToRGB(color));
  platform::SetBkColor(dc, 0x000000);
  platform::PatBlt(dc, r.left, r.top, r.Width(), r.Height(), 0x00FA0089);  // destination OR pattern
  platform::SetTextColor(dc, oldText);
  platform::SetBkColor(dc, oldBack);
  // The brush must be out of the DC before it is deleted, as GDI does not delete a selected
  // object.
  platform::SelectObject(dc, oldBrush);
  platform::DeleteObject(brush);
}

namespace {

// The product is formed in floating point, so it cannot overflow Integer; den must not be zero.
Integer RoundDiv(Integer value, Integer num, Integer den) {
  return static_cast<Integer>(platform::Round(static_cast<platform::Extended>(value) * num / den));
}

}  // namespace

// Draws the line from left up to right, centred on y. Pen and brush are set before the size test,
// so they change even when nothing is drawn.
void DrawStyledHorizontalLine(TCanvas* canvas, TColor color, Integer kind, Integer width, Integer left, Integer right,
                              Integer y, Integer period, TZTGraphicInterface* gi) {
  canvas->Pen().SetColor(color);
  canvas->Pen().SetStyle(platform::psInsideFrame);
  canvas->Brush().SetStyle(platform::bsClear);
  if (width <= 0 || left >= right) return;
  // Width 3 at y 10 covers rows 9 to 11.
  const Integer y1 = y - width / 2;
  const Integer w = width;
  // A segment from x over `length` pixels, cut at the right end.
  auto segment = [&](Integer x, Integer length) {
    // Pieces rounded down to no length, or starting past the end, are skipped here, so the pattern
    // tables need no checks of their own.
    if (length <= 0 || x >= right) return;
    canvas->Brush().SetColor(color);  // a solid brush of the line colour; FillRect uses no pen
    gi->FillRect(canvas, platform::Rect(x, y1, std::min(x + length, right), y1 + width));
  };
  Integer p = 0;
  // The period is given in 96ths of an inch: 8 at 192 pixels per inch gives 16. Zero keeps p at 0,
  // and the patterns then scale with the line width.
  if (period != 0) p = std::max<Integer>(1, RoundDiv(canvas->Font().PixelsPerInch(), period, 96));

  switch (kind) {
    case ztslSolid:
      if (width == 1) gi->Line(canvas, left, y, right, y);
      else segment(left, right - left);
      return;
    case ztslRoundDots:
      // Dots are not cut: one that would reach or pass the right end is left out. The period has
      // no effect on this kind.
      for (Integer x = left; x + w < right; x += 2 * w) {
        // At one or two pixels a circle has no visible shape, so a filled square is used.
        if (w > 2) {
          canvas->Brush().SetColor(color);
          gi->Ellipse(canvas, x, y1, x + w + 1, y1 + w + 1);
        } else {
          segment(x, w);
        }
      }
      return;
    default:
      break;
  }

  // Each pattern: a list of (offset from the pattern start, length) segments and its step.
  struct Piece {
    Integer offset, length;
  };
  std::vector<Piece> pieces;
  Integer step = 0;
  switch (kind) {
    case ztslDots:
      if (p) pieces = {{0, RoundDiv(p, 1, 2)}}, step = p;
      else pieces = {{0, w}}, step = 2 * w;
      break;
    case ztslDashes:
      if (p) pieces = {{0, RoundDiv(p, 2, 3)}}, step = p;
      else pieces = {{0, 2 * w}}, step = 3 * w;
      break;
    case ztslDashDot:
      // A p of 16 gives a dash of 9 pixels, a dot of 2 at offset 11 and the next pattern at 16.
      // Without a period, width 2 gives a dash of 4, a dot of 2 at 6 and a step of 10.
      if (p) pieces = {{0, RoundDiv(p, 4, 7)}, {RoundDiv(p, 5, 7), RoundDiv(p, 1, 7)}}, step = p;
      else pieces = {{0, 2 * w}, {3 * w, w}}, step = 5 * w;
      break;
    case ztslDashDotDot:
      if (p) {
        // A p of 16 gives a dash of 6 and dots of 2 at offsets 8 and 12.
        Integer first = RoundDiv(p, 1, 2);
        Integer second = first + RoundDiv(p, 1, 4);
        pieces = {{0, RoundDiv(p, 3, 8)}, {first, RoundDiv(p, 1, 8)}, {second, RoundDiv(p, 1, 8)}};
        step = p;
      } else {
        pieces = {{0, 2 * w}, {3 * w, w}, {5 * w, w}};
        step = 7 * w;
      }
      break;
    case ztslSparseDots:
      pieces = {{0, w}}, step = 3 * w;
      break;
    default:
      // An unknown kind draws nothing.
      return;
  }
  step = std::max<Integer>(step, 1);  // a pattern always advances
  for (Integer x = left; x < right; x += step)
    for (const Piece& piece : pieces) segment(x + piece.offset, piece.length);
}

// Joins the two rectangles at their nearest edges, choosing the edge pair for each axis on its
// own. Spans 0 to 10 and 30 to 40 are joined from 10 to 30; equal left edges give distance 0 and a
// vertical line there.
void DrawLineBetweenRects(Integer left1, Integer top1, Integer width1, Integer height1, Integer left2, Integer top2,
                          Integer width2, Integer height2, TCanvas* canvas, TZTGraphicInterface* gi) {
  // The first pair with the smallest distance.
  auto closest = [](Integer a1, Integer a2, Integer b1, Integer b2, Integer& from, Integer& to) {
    const Integer pairs[4][2] = {{a1, b1}, {a2, b1}, {a1, b2}, {a2, b2}};
    int best = 0;
    // The strict comparison keeps the earlier pair on a tie, so left or top edges win over right
    // or bottom ones.
    for (int i = 1; i < 4; ++i)
      if (std::abs(pairs[i][0] - pairs[i][1]) < std::abs(pairs[best][0] - pairs[best][1])) best = i;
    from = pairs[best][0];
    to = pairs[best][1];
  };
  Integer x1, x2, y1, y2;
  closest(left1, left1 + width1, left2, left2 + width2, x1, x2);
  closest(top1, top1 + height1, top2, top2 + height2, y1, y2);
  gi->Line(canvas, x1, y1, x2, y2);
}

std::optional<platform::OUTLINETEXTMETRICW> AllocOutlineTextMetrics(TCanvas* canvas, TZTGraphicInterface* gi) {
  // Called without a buffer, this asks for the size needed, which includes the name strings behind
  // the structure. A font without outline metrics gives 0 and so nullopt.
  Cardinal size = gi->GetOutlineTextMetrics(canvas, 0, nullptr);
  if (size < sizeof(platform::OUTLINETEXTMETRICW)) return std::nullopt;
  std::vector<std::uint8_t> buffer(size, 0);
  auto* otm = reinterpret_cast<platform::OUTLINETEXTMETRICW*>(buffer.data());
  if (gi->GetOutlineTextMetrics(canvas, size, otm) == 0) return std::nullopt;
  platform::OUTLINETEXTMETRICW result;
  // Just the fixed part is copied out. The strings go with the buffer, so the name fields of the
  // result (otmpFamilyName and its neighbours) must not be followed.
  std::memcpy(&result, buffer.data(), sizeof result);
  // Keeps an underline drawn with this thickness from vanishing at small sizes.
  if (result.otmsUnderscoreSize == 0) result.otmsUnderscoreSize = 1;
  return result;
}

}  // namespace zt
