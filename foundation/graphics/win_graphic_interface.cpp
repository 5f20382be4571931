/*
 * Carries out the drawing, measuring and state operations of the graphics interface by taking the
 * device context from the canvas's Handle() and passing it to the matching gdi function. Byte
 * strings are widened to UTF-16 before they are drawn, so text of both kinds leaves through
 * ExtTextOutW. No state is kept between calls: what a method sets stays on the context or the
 * canvas until something changes it. Several methods therefore come in pairs that the caller must
 * match, such as creating and destroying a canvas, narrowing and restoring the clip region, or
 * saving and restoring the canvas state.
 */
#include "foundation/graphics/win_graphic_interface.h"

#include <cstring>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/pen_brush.h"
#include "platform/gdi/region.h"
#include "platform/gdi/text_placement.h"
#include "platform/graphics/bitmap.h"
#include "platform/printing/printer.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/ui/win_control.h"
#include "platform/ui/window_registry.h"

namespace zt {

namespace gdi = platform;

namespace {

// 8-bit text of the canvas font's charset as UTF-16, with per-byte advances summed per unit.
struct WideText {
  std::u16string text;
  // Holds one advance per UTF-16 unit of text, or nothing when the caller gave no advances.
  std::vector<Integer> dx;
};

// The font selected in the context decides how the bytes are decoded, so it must be selected
// before this is called. No font, no string or a length of zero or less gives an empty result.
WideText WidenForCanvas(gdi::HDC dc, const char* str, Integer length, const Integer* dx) {
  WideText wide;
  const gdi::TFontObject* font = gdi::SelectedFontObject(dc);
  if (!font || !str || length <= 0) return wide;
  std::vector<int> unitOfByte;
  wide.text = gdi::FontBytesToText(*font, str, length, &unitOfByte);
  if (dx) {
    wide.dx.assign(wide.text.size(), 0);
    // Advances come in per byte but are needed per unit. If a two-byte character has the advances
    // 6 and 6 and both bytes map to unit 3, dx[3] becomes 12, so the text after it still starts
    // where the caller meant.
    for (Integer i = 0; i < length && static_cast<std::size_t>(i) < unitOfByte.size(); ++i) {
      int unit = unitOfByte[static_cast<std::size_t>(i)];
      // Bytes mapped to no unit, or to one outside the text, are skipped, which keeps the write
      // inside wide.dx.
      if (unit >= 0 && static_cast<std::size_t>(unit) < wide.dx.size()) wide.dx[static_cast<std::size_t>(unit)] += dx[i];
    }
  }
  return wide;
}

// A bitmap's pixels as a DIB of `bitCount` bits (rows 4-byte aligned) for StretchDIBits.
struct Dib {
  gdi::BITMAPINFO info{};
  gdi::TPixelSurface converted;
  // Points either at the bitmap's own surface or at `converted` in this same object. The bitmap
  // must therefore outlive the Dib, and a copied Dib could point into the one it was copied from.
  const gdi::TPixelSurface* surface = nullptr;
};

// Fills dib with the bitmap's pixels at the wanted depth, converting only when the depth differs.
// An empty bitmap gives false and leaves dib as it was.
bool MakeDib(const gdi::TBitmap& bmp, int bitCount, Dib& dib) {
  if (bmp.Empty()) return false;
  dib.surface = &bmp.Surface();
  if (dib.surface->BitCount() != bitCount) {
    dib.converted = dib.surface->ConvertedTo(bitCount);
    dib.surface = &dib.converted;
  }
  dib.info.bmiHeader.biWidth = dib.surface->Width();
  dib.info.bmiHeader.biHeight = dib.surface->Height();
  dib.info.bmiHeader.biBitCount = static_cast<gdi::Word>(bitCount);
  dib.info.bmiHeader.biSizeImage = static_cast<std::uint32_t>(dib.surface->BitsSize());  // row-aligned size
  return true;
}

// Scales the whole bitmap into r. A null context, a null bitmap or an empty one draws nothing.
void StretchBitmap(gdi::HDC dc, const TRect& r, const gdi::TBitmap* bmp, int bitCount) {
  Dib dib;
  if (!dc || !bmp || !MakeDib(*bmp, bitCount, dib)) return;
  gdi::StretchDIBits(dc, r.left, r.top, r.Width(), r.Height(), 0, 0, dib.surface->Width(), dib.surface->Height(),
                     dib.surface->Bits(), &dib.info, gdi::DIB_RGB_COLORS, gdi::SRCCOPY);
}

}  // namespace

void TZTWinGraphicInterface::TextOut_A(TCanvas* canvas, Integer x, Integer y, const char* str, Integer length) {
  // Options of 0, no rectangle and null advances leave the spacing to the font.
  ExtTextOut_A(canvas, x, y, 0, nullptr, str, length, nullptr);
}

void TZTWinGraphicInterface::TextOut_W(TCanvas* canvas, Integer x, Integer y, const char16_t* str, Integer length) {
  gdi::ExtTextOutW(canvas->Handle(), x, y, 0, nullptr, str, length, nullptr);
}

void TZTWinGraphicInterface::TextOut_(TCanvas* canvas, Integer x, Integer y, const char16_t* str, Integer length) {
  gdi::ExtTextOutW(canvas->Handle(), x, y, 0, nullptr, str, length, nullptr);
}

void TZTWinGraphicInterface::ExtTextOut_A(TCanvas* canvas, Integer x, Integer y, Integer options, const TRect* rect,
                                          const char* str, Integer length, const Integer* dx) {
  gdi::HDC dc = canvas->Handle();
  WideText wide = WidenForCanvas(dc, str, length, dx);
  // The length passed on is that of the widened text, not the byte count: four bytes that form two
  // double-byte characters go out as 2 units. The call is made even when the text is empty,
  // because the options and rect can ask for a background fill on their own.
  gdi::ExtTextOutW(dc, x, y, static_cast<std::uint32_t>(options), rect, wide.text.data(),
                   static_cast<int>(wide.text.size()), dx ? wide.dx.data() : nullptr);
}

void TZTWinGraphicInterface::ExtTextOut_W(TCanvas* canvas, Integer x, Integer y, Integer options, const TRect* rect,
                                          const char16_t* str, Integer length, const Integer* dx) {
  gdi::ExtTextOutW(canvas->Handle(), x, y, static_cast<std::uint32_t>(options), rect, str, length, dx);
}

void TZTWinGraphicInterface::ExtTextOut_(TCanvas* canvas, Integer x, Integer y, Integer options, const TRect* rect,
                                         const char16_t* str, Integer length, const Integer* dx) {
  gdi::ExtTextOutW(canvas->Handle(), x, y, static_cast<std::uint32_t>(options), rect, str, length, dx);
}

// One line at the top of r, aligned, not clipped. "&" is drawn as it is: marker and label
// texts are document text, not captions with mnemonics.
void TZTWinGraphicInterface::DrawText(TCanvas* canvas, const char16_t* str, Integer length, TRect& r,
                                      TAlignment alignment) {
  gdi::HDC dc = canvas->Handle();
  if (!dc || length <= 0) return;
  TSize size;
  gdi::GetTextExtentPoint32W(dc, str, length, &size);
  Integer x = r.left;
  // With r from 10 to 110 and a text 40 wide, right alignment starts at 110 - 40 = 70 and centring
  // at 10 + (100 - 40) / 2 = 40. A text wider than r starts to the left of r in both cases.
  if (alignment == platform::taRightJustify) x = r.right - size.cx;
  else if (alignment == platform::taCenter) x = r.left + (r.Width() - size.cx) / 2;
  std::uint32_t oldAlign = gdi::GetTextAlign(dc);
  // x is already the left edge of the text, so a centre, right or baseline alignment left on the
  // context would shift it. Only the reading direction is kept, and the full old alignment is put
  // back after drawing.
  gdi::SetTextAlign(dc, (oldAlign & gdi::TA_RTLREADING) | gdi::TA_LEFT | gdi::TA_TOP);
  gdi::ExtTextOutW(dc, x, r.top, 0, nullptr, str, length, nullptr);
  gdi::SetTextAlign(dc, oldAlign);
}

void TZTWinGraphicInterface::GetTextExtentPoint32_A(TCanvas* canvas, const char* str, Integer length, TSize& size) {
  gdi::GetTextExtentPoint32A(canvas->Handle(), str, length, &size);
}

void TZTWinGraphicInterface::GetTextExtentPoint32_W(TCanvas* canvas, const char16_t* str, Integer length,
                                                    TSize& size) {
  gdi::GetTextExtentPoint32W(canvas->Handle(), str, length, &size);
}

void TZTWinGraphicInterface::GetTextExtentPoint32_(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) {
  gdi::GetTextExtentPoint32W(canvas->Handle(), str, length, &size);
}

void TZTWinGraphicInterface::GetTextExtentExPoint_A(TCanvas* canvas, const char* str, Integer length,
                                                    Integer maxExtent, Integer* fit, Integer* pdx, TSize& size) {
  // maxExtent limits only the count returned in fit; size still measures the whole string.
  gdi::GetTextExtentExPointA(canvas->Handle(), str, length, maxExtent, fit, pdx, &size);
}

void TZTWinGraphicInterface::GetTextExtentExPoint_W(TCanvas* canvas, const char16_t* str, Integer length,
                                                    Integer maxExtent, Integer* fit, Integer* pdx, TSize& size) {
  gdi::GetTextExtentExPointW(canvas->Handle(), str, length, maxExtent, fit, pdx, &size);
}

namespace {
// These flags are asked for in every placement call; ligatures are added only on request.
constexpr std::uint32_t kPlacementFlags = gdi::GCP_REORDER | gdi::GCP_GLYPHSHAPE | gdi::GCP_DIACRITIC;
std::uint32_t PlacementFlags(bool ligate) { return ligate ? kPlacementFlags | gdi::GCP_LIGATE : kPlacementFlags; }
}  // namespace

Cardinal TZTWinGraphicInterface::GetCharacterPlacement_A(TCanvas* canvas, const char* str, Integer length,
                                                         platform::GCP_RESULTSW& results, bool ligate) {
  // The byte version of the call needs its own result structure. It borrows the caller's array
  // pointers, so order, advances, caret positions, classes and glyphs are written straight into
  // the caller's buffers.
  gdi::GCP_RESULTSA a;
  a.lpOrder = results.lpOrder;
  a.lpDx = results.lpDx;
  a.lpCaretPos = results.lpCaretPos;
  a.lpClass = results.lpClass;
  a.lpGlyphs = results.lpGlyphs;
  // On the way in nGlyphs is the capacity of the arrays, on the way out the number of glyphs used.
  // It and nMaxFit are plain values, so they have to be copied back by hand.
  a.nGlyphs = results.nGlyphs;
  Cardinal r = gdi::GetCharacterPlacementA(canvas->Handle(), str, length, 0, &a, PlacementFlags(ligate));
  results.nGlyphs = a.nGlyphs;
  results.nMaxFit = a.nMaxFit;
  return r;
}

Cardinal TZTWinGraphicInterface::GetCharacterPlacement_W(TCanvas* canvas, const char16_t* str, Integer length,
                                                         platform::GCP_RESULTSW& results, bool ligate) {
  return gdi::GetCharacterPlacementW(canvas->Handle(), str, length, 0, &results, PlacementFlags(ligate));
}

Cardinal TZTWinGraphicInterface::GetOutlineTextMetrics(TCanvas* canvas, Cardinal size,
                                                       platform::OUTLINETEXTMETRICW* otm) {
  return gdi::GetOutlineTextMetricsW(canvas->Handle(), size, otm);
}

bool TZTWinGraphicInterface::GetTextMetrics(TCanvas* canvas, platform::TEXTMETRICW& tm) {
  // Cleared first, so that a failed call leaves zeros rather than whatever the caller's structure
  // held.
  std::memset(&tm, 0, sizeof tm);
  return gdi::GetTextMetricsW(canvas->Handle(), &tm);
}

bool TZTWinGraphicInterface::FontHasLigationGlyphs(TCanvas* canvas) {
  return (gdi::GetFontLanguageInfo(canvas->Handle()) & gdi::GCP_LIGATE) != 0;
}

void TZTWinGraphicInterface::SetTextAlign(TCanvas* canvas, Cardinal flags) { gdi::SetTextAlign(canvas->Handle(), flags); }

Cardinal TZTWinGraphicInterface::GetTextAlign(TCanvas* canvas) { return gdi::GetTextAlign(canvas->Handle()); }

Integer TZTWinGraphicInterface::GetTextCharacterExtra(TCanvas* canvas) {
  return gdi::GetTextCharacterExtra(canvas->Handle());
}

void TZTWinGraphicInterface::SetTextCharacterExtra(TCanvas* canvas, Integer charExtra) {
  gdi::SetTextCharacterExtra(canvas->Handle(), charExtra);
}

void TZTWinGraphicInterface::SetLogFont(TCanvas* canvas, const platform::LOGFONTW& logFont) {
  // The new font handle is handed to the canvas's font object and is not deleted here.
  canvas->Font().SetHandle(gdi::CreateFontIndirectW(logFont));
}

Cardinal TZTWinGraphicInterface::SetFontHandle(TCanvas* canvas, Cardinal fontHandle) {
  // Selects the font directly into the context, without telling canvas->Font(). The handle that
  // was selected before is returned, so the caller can select it again afterwards.
  return gdi::SelectObject(canvas->Handle(), fontHandle);
}

void TZTWinGraphicInterface::SetDiagonalBrush(TCanvas* canvas, TColor backColor, TColor foreColor, Integer xOrg,
                                              Integer yOrg) {
  const gdi::COLORREF back = platform::ColorToRGB(backColor);
  gdi::SetBkColor(canvas->Handle(), back);
  canvas->Brush().SetStyle(platform::bsFDiagonal);
  canvas->Brush().SetColor(foreColor);
  // The brush origin fixes where the diagonal pattern starts, so neighbouring areas filled with
  // the same origin join without a visible break.
  gdi::SetBrushOrgEx(canvas->Handle(), xOrg, yOrg, nullptr);
  // The gaps of a hatched brush are filled with the background colour only in opaque mode. Mode
  // and colour are set after the brush has changed, so that they are the last values the context
  // receives before the caller fills.
  gdi::SetBkMode(canvas->Handle(), gdi::OPAQUE);
  gdi::SetBkColor(canvas->Handle(), back);
}

TCanvas* TZTWinGraphicInterface::CreateScreenCanvas() {
  auto* canvas = new TCanvas();
  // A handle of 0 asks for the context of the whole screen. It is borrowed from the window system
  // and has to go back through DestroyScreenCanvas.
  canvas->SetHandle(gdi::GetDC(0));
  return canvas;
}

void TZTWinGraphicInterface::DestroyScreenCanvas(TCanvas* canvas) {
  if (!canvas) return;
  gdi::HDC dc = canvas->Handle();
  // The handle is read first and then detached, so that deleting the canvas does not touch a
  // context that is still to be released.
  canvas->SetHandle(nullptr);
  delete canvas;
  gdi::ReleaseDC(0, dc);
}

TCanvas* TZTWinGraphicInterface::CreateCompatibleCanvas(TCanvas* canvas) {
  // A null canvas is allowed and gives a context compatible with the screen.
  gdi::HDC source = canvas ? canvas->Handle() : nullptr;
  gdi::HDC dc = gdi::CreateCompatibleDC(source);
  if (!dc) return nullptr;
  if (source) {
    int mode = gdi::GetGraphicsMode(source);
    // The mode has to be copied before the transform, because a context accepts a world transform
    // only in advanced mode.
    gdi::SetGraphicsMode(dc, mode);
    gdi::XFORM xform;
    if (mode == gdi::GM_ADVANCED && gdi::GetWorldTransform(source, &xform)) gdi::SetWorldTransform(dc, &xform);
  }
  auto* result = new TCanvas();
  result->SetHandle(dc);
  // With the same pixels per inch, a font size in points gives the same height here as on the
  // source canvas.
  if (canvas) result->Font().SetPixelsPerInch(canvas->Font().PixelsPerInch());
  return result;
}

void TZTWinGraphicInterface::DestroyCompatibleCanvas(TCanvas* canvas) {
  if (!canvas) return;
  gdi::HDC dc = canvas->Handle();
  canvas->SetHandle(nullptr);
  delete canvas;
  // A context that was created is deleted, whereas one obtained from the screen is released; the
  // two destroy methods are not interchangeable.
  gdi::DeleteDC(dc);
}

TCanvas* TZTWinGraphicInterface::CreatePrinterCanvas() {
  gdi::HDC dc = platform::Printer().CreateDC();
  // The result is null when the printer gives no context, so callers have to test it.
  if (!dc) return nullptr;
  auto* result = new TCanvas();
  result->SetHandle(dc);
  // Font sizes in points give heights in the printer's pixels.
  result->Font().SetPixelsPerInch(gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY));
  return result;
}

void TZTWinGraphicInterface::GetViewportExtEx(TCanvas* canvas, TSize& size) {
  gdi::GetViewportExtEx(canvas->Handle(), &size);
}

void TZTWinGraphicInterface::GetViewportOrgEx(TCanvas* canvas, TPoint& point) {
  gdi::GetViewportOrgEx(canvas->Handle(), &point);
}

void TZTWinGraphicInterface::GetWindowExtEx(TCanvas* canvas, TSize& size) { gdi::GetWindowExtEx(canvas->Handle(), &size); }

void TZTWinGraphicInterface::GetWindowOrgEx(TCanvas* canvas, TPoint& point) {
  gdi::GetWindowOrgEx(canvas->Handle(), &point);
}

void TZTWinGraphicInterface::SetViewportExtEx(TCanvas* canvas, Integer xExt, Integer yExt, TSize* size) {
  // Extents take effect only in the isotropic and anisotropic mapping modes, so the mode must be
  // set before them. The previous extents are returned through size.
  gdi::SetViewportExtEx(canvas->Handle(), xExt, yExt, size);
}

void TZTWinGraphicInterface::SetViewportOrgEx(TCanvas* canvas, Integer x, Integer y, TPoint* point) {
  gdi::SetViewportOrgEx(canvas->Handle(), x, y, point);
}

void TZTWinGraphicInterface::SetWindowExtEx(TCanvas* canvas, Integer xExt, Integer yExt, TSize* size) {
  gdi::SetWindowExtEx(canvas->Handle(), xExt, yExt, size);
}

void TZTWinGraphicInterface::SetWindowOrgEx(TCanvas* canvas, Integer x, Integer y, TPoint* point) {
  gdi::SetWindowOrgEx(canvas->Handle(), x, y, point);
}

Integer TZTWinGraphicInterface::GetMapMode(TCanvas* canvas) { return gdi::GetMapMode(canvas->Handle()); }

Integer TZTWinGraphicInterface::SetMapMode(TCanvas* canvas, Integer mode) {
  return gdi::SetMapMode(canvas->Handle(), mode);
}

bool TZTWinGraphicInterface::SetGraphicsMode(TCanvas* canvas, bool advanced) {
  gdi::HDC dc = canvas->Handle();
  bool old = gdi::GetGraphicsMode(dc) != gdi::GM_COMPATIBLE;
  // Nothing to switch, so the current world transform survives a repeated request for advanced
  // mode.
  if (advanced == old) return old;
  // A context goes back to compatible mode only if its world transform is the identity. Without
  // this reset the switch below would fail after any scaling or rotation.
  if (!advanced) gdi::ModifyWorldTransform(dc, nullptr, gdi::MWT_IDENTITY);
  gdi::SetGraphicsMode(dc, advanced ? gdi::GM_ADVANCED : gdi::GM_COMPATIBLE);
  return old;
}

bool TZTWinGraphicInterface::IsAdvancedGraphicsMode(TCanvas* canvas) {
  return gdi::GetGraphicsMode(canvas->Handle()) != gdi::GM_COMPATIBLE;
}

bool TZTWinGraphicInterface::GetWorldTransform(TCanvas* canvas, platform::XFORM& xform) {
  return gdi::GetWorldTransform(canvas->Handle(), &xform);
}

bool TZTWinGraphicInterface::SetWorldTransform(TCanvas* canvas, const platform::XFORM& xform) {
  return gdi::SetWorldTransform(canvas->Handle(), &xform);
}

bool TZTWinGraphicInterface::ModifyWorldTransform(TCanvas* canvas, const platform::XFORM& xform) {
  // Left multiplication applies xform first and the existing transform after it. If the context
  // already shifts by 100 and xform scales by 2, the point 10 goes to 20 and then to 120; the
  // other order would give 220. The context must be in advanced mode.
  return gdi::ModifyWorldTransform(canvas->Handle(), &xform, gdi::MWT_LEFTMULTIPLY);
}

// Marks the rectangle (client coordinates; null: all) of the control's window for repainting.
void TZTWinGraphicInterface::InvalidateRect(platform::TWinControl* control, const TRect* rect) {
  // A control whose window does not exist yet is skipped, as there is nothing on screen to
  // repaint.
  if (control && control->HandleAllocated()) platform::InvalidateRect(control->Handle(), rect);
}

void TZTWinGraphicInterface::IntersectClipRect(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2) {
  gdi::IntersectClipRect(canvas->Handle(), x1, y1, x2, y2);
}

void TZTWinGraphicInterface::IntersectClipRectEx(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2,
                                                 HRGN& rgn, bool& rgnValid) {
  gdi::HDC dc = canvas->Handle();
  // GetClipRgn copies into an existing region, so a small one is created just to receive the
  // result.
  rgn = gdi::CreateRectRgn(0, 0, 1, 1);
  // The answer is 1 only if the context had a clip region. For 0 (none) or an error rgnValid is
  // false, but rgn still exists and still has to be freed through RestoreClipRgn.
  rgnValid = gdi::GetClipRgn(dc, rgn) == 1;
  gdi::IntersectClipRect(dc, x1, y1, x2, y2);
}

void TZTWinGraphicInterface::RestoreClipRgn(TCanvas* canvas, HRGN rgn, bool rgnValid) {
  // Selecting no region removes the clipping altogether, which is right when there was none
  // before. The context takes a copy of the region, so rgn can be deleted straight afterwards.
  gdi::SelectClipRgn(canvas->Handle(), rgnValid ? rgn : 0);
  gdi::DeleteObject(rgn);
}

Integer TZTWinGraphicInterface::SaveCanvasState(TCanvas* canvas) { return gdi::SaveDC(canvas->Handle()); }

void TZTWinGraphicInterface::RestoreCanvasState(TCanvas* canvas, Integer state) {
  // Restoring a state also discards the states saved after it, so nested saves may be undone by
  // going back to the outermost one.
  gdi::RestoreDC(canvas->Handle(), state);
  // The context has the pen, brush and font of the saved state again: the canvas selects its
  // own anew before it next draws.
  canvas->Refresh();
}

void TZTWinGraphicInterface::FillColorRect(TCanvas* canvas, const TRect& r, TColor color) {
  // A temporary brush is used, so the canvas's own brush keeps its colour and style. The fill
  // leaves out the right and bottom edges of r.
  gdi::HBRUSH brush = gdi::CreateSolidBrush(platform::ColorToRGB(color));
  gdi::FillRect(canvas->Handle(), &r, brush);
  gdi::DeleteObject(brush);
}

void TZTWinGraphicInterface::Polyline(TCanvas* canvas, const TPoint* points, Integer count) {
  gdi::Polyline(canvas->Handle(), points, count);
}

void TZTWinGraphicInterface::DrawBitmap(TCanvas* canvas, Integer x, Integer y, platform::TBitmap* bmp) {
  if (!bmp) return;
  gdi::HDC dc = canvas->Handle();
  // Copies pixel for pixel with (x, y) as the top left corner, replacing what was there.
  gdi::BitBlt(dc, x, y, bmp->Width(), bmp->Height(), bmp->Canvas()->Handle(), 0, 0, gdi::SRCCOPY);
}

void TZTWinGraphicInterface::StretchDrawBitmap(TCanvas* canvas, const TRect& r, platform::TBitmap* bmp) {
  if (!bmp) return;
  gdi::HDC dc = canvas->Handle();
  // The whole bitmap is scaled to r, enlarging or shrinking each direction on its own, so the
  // proportions are kept only if r has them.
  gdi::StretchBlt(dc, r.left, r.top, r.Width(), r.Height(), bmp->Canvas()->Handle(), 0, 0, bmp->Width(),
                  bmp->Height(), gdi::SRCCOPY);
}

// Sent as a 24-bit DIB whose buffer holds the row-aligned image. The screen is never
// palette-based here, so the 8-bit path does not arise.
void TZTWinGraphicInterface::PrintBitmap(TCanvas* canvas, const TRect& r, platform::TBitmap* bmp) {
  StretchBitmap(canvas->Handle(), r, bmp, 24);
}

// Transparent; any blend colour but clNone mixes the image half and half with it.
void TZTWinGraphicInterface::DrawImageList(TCanvas* canvas, platform::TCustomImageList* imageList, Integer index,
                                           Integer x, Integer y, TColor blendColor) {
  if (imageList) imageList->DrawEx(canvas, index, x, y, blendColor);
}

Integer TZTWinGraphicInterface::GetDeviceCaps(TCanvas* canvas, Integer index) {
  // The index is one of the gdi capability constants, such as the LOGPIXELSY that
  // CreatePrinterCanvas asks for.
  return gdi::GetDeviceCaps(canvas->Handle(), index);
}

}  // namespace zt
