// The graphics interface on our device layer: each operation maps onto the device context of
// the canvas it is given.
#pragma once

#include "foundation/graphics/graphic_interface.h"

namespace zt {

// Has no fields, so one object can serve several canvases in turn, and what it changes lives on
// the canvas or its context. Apart from CreateCompatibleCanvas and the two destroy methods, which
// accept null, a method that takes a canvas expects a real one.
class TZTWinGraphicInterface : public TZTGraphicInterface {
 public:
  // In the text methods the suffix tells the string type: _A takes bytes in the charset of the
  // selected font and counts length in bytes, while _W and the bare underscore take UTF-16, count
  // units and behave alike here.
  void TextOut_A(TCanvas* canvas, Integer x, Integer y, const char* str, Integer length) override;
  void TextOut_W(TCanvas* canvas, Integer x, Integer y, const char16_t* str, Integer length) override;
  void TextOut_(TCanvas* canvas, Integer x, Integer y, const char16_t* str, Integer length) override;
  // dx holds one advance per byte here and one per UTF-16 unit in the two wide versions; null
  // leaves the spacing to the font.
  void ExtTextOut_A(TCanvas* canvas, Integer x, Integer y, Integer options, const TRect* rect, const char* str,
                    Integer length, const Integer* dx) override;
  void ExtTextOut_W(TCanvas* canvas, Integer x, Integer y, Integer options, const TRect* rect, const char16_t* str,
                    Integer length, const Integer* dx) override;
  void ExtTextOut_(TCanvas* canvas, Integer x, Integer y, Integer options, const TRect* rect, const char16_t* str,
                   Integer length, const Integer* dx) override;
  // Although r is passed by non-const reference, it is only read.
  void DrawText(TCanvas* canvas, const char16_t* str, Integer length, TRect& r, TAlignment alignment) override;

  void GetTextExtentPoint32_A(TCanvas* canvas, const char* str, Integer length, TSize& size) override;
  void GetTextExtentPoint32_W(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) override;
  void GetTextExtentPoint32_(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) override;
  // pdx receives running totals measured from the start of the string, not single widths, so it
  // cannot be handed to ExtTextOut_ as dx without taking differences first.
  void GetTextExtentExPoint_A(TCanvas* canvas, const char* str, Integer length, Integer maxExtent, Integer* fit,
                              Integer* pdx, TSize& size) override;
  void GetTextExtentExPoint_W(TCanvas* canvas, const char16_t* str, Integer length, Integer maxExtent, Integer* fit,
                              Integer* pdx, TSize& size) override;
  // The caller provides the arrays in results and states their capacity in nGlyphs before the
  // call.
  Cardinal GetCharacterPlacement_A(TCanvas* canvas, const char* str, Integer length, platform::GCP_RESULTSW& results,
                                   bool ligate) override;
  Cardinal GetCharacterPlacement_W(TCanvas* canvas, const char16_t* str, Integer length,
                                   platform::GCP_RESULTSW& results, bool ligate) override;
  Cardinal GetOutlineTextMetrics(TCanvas* canvas, Cardinal size, platform::OUTLINETEXTMETRICW* otm) override;
  bool GetTextMetrics(TCanvas* canvas, platform::TEXTMETRICW& tm) override;
  bool FontHasLigationGlyphs(TCanvas* canvas) override;

  // Replaces the whole set of alignment flags, so a caller that wants to change one of them has to
  // start from GetTextAlign.
  void SetTextAlign(TCanvas* canvas, Cardinal flags) override;
  Cardinal GetTextAlign(TCanvas* canvas) override;
  Integer GetTextCharacterExtra(TCanvas* canvas) override;
  void SetTextCharacterExtra(TCanvas* canvas, Integer charExtra) override;
  void SetLogFont(TCanvas* canvas, const platform::LOGFONTW& logFont) override;
  Cardinal SetFontHandle(TCanvas* canvas, Cardinal fontHandle) override;
  void SetDiagonalBrush(TCanvas* canvas, TColor backColor, TColor foreColor, Integer xOrg, Integer yOrg) override;

  // The caller owns the canvas returned by each create method. Screen and compatible canvases must
  // go back to the destroy method of the same name, because their contexts are given up in
  // different ways.
  TCanvas* CreateScreenCanvas() override;
  void DestroyScreenCanvas(TCanvas* canvas) override;
  TCanvas* CreateCompatibleCanvas(TCanvas* canvas) override;
  void DestroyCompatibleCanvas(TCanvas* canvas) override;
  TCanvas* CreatePrinterCanvas() override;

  void GetViewportExtEx(TCanvas* canvas, TSize& size) override;
  void GetViewportOrgEx(TCanvas* canvas, TPoint& point) override;
  void GetWindowExtEx(TCanvas* canvas, TSize& size) override;
  void GetWindowOrgEx(TCanvas* canvas, TPoint& point) override;
  void SetViewportExtEx(TCanvas* canvas, Integer xExt, Integer yExt, TSize* size) override;
  void SetViewportOrgEx(TCanvas* canvas, Integer x, Integer y, TPoint* point) override;
  void SetWindowExtEx(TCanvas* canvas, Integer xExt, Integer yExt, TSize* size) override;
  void SetWindowOrgEx(TCanvas* canvas, Integer x, Integer y, TPoint* point) override;
  Integer GetMapMode(TCanvas* canvas) override;
  Integer SetMapMode(TCanvas* canvas, Integer mode) override;
  // Returns whether advanced mode was on before. Passing that value back later restores the mode:
  // if the first call returns false, a second call with false resets the transform and leaves
  // advanced mode.
  bool SetGraphicsMode(TCanvas* canvas, bool advanced) override;
  bool IsAdvancedGraphicsMode(TCanvas* canvas) override;
  bool GetWorldTransform(TCanvas* canvas, platform::XFORM& xform) override;
  bool SetWorldTransform(TCanvas* canvas, const platform::XFORM& xform) override;
  bool ModifyWorldTransform(TCanvas* canvas, const platform::XFORM& xform) override;
  void InvalidateRect(platform::TWinControl* control, const TRect* rect) override;

  // Can only make the clip area smaller; to widen it again, use the Ex version with
  // RestoreClipRgn, or save and restore the canvas state.
  void IntersectClipRect(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2) override;
  // rgn and rgnValid are outputs that belong together. Pass both to RestoreClipRgn exactly once,
  // since that call deletes the region.
  void IntersectClipRectEx(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2, HRGN& rgn,
                           bool& rgnValid) override;
  void RestoreClipRgn(TCanvas* canvas, HRGN rgn, bool rgnValid) override;
  // The returned number identifies the saved state and is what RestoreCanvasState expects.
  Integer SaveCanvasState(TCanvas* canvas) override;
  void RestoreCanvasState(TCanvas* canvas, Integer state) override;

  void FillColorRect(TCanvas* canvas, const TRect& r, TColor color) override;
  void Polyline(TCanvas* canvas, const TPoint* points, Integer count) override;
  void DrawBitmap(TCanvas* canvas, Integer x, Integer y, platform::TBitmap* bmp) override;
  void StretchDrawBitmap(TCanvas* canvas, const TRect& r, platform::TBitmap* bmp) override;
  // Sends the pixels themselves as a 24-bit image instead of copying from the bitmap's context as
  // the two methods above do.
  void PrintBitmap(TCanvas* canvas, const TRect& r, platform::TBitmap* bmp) override;
  void DrawImageList(TCanvas* canvas, platform::TCustomImageList* imageList, Integer index, Integer x, Integer y,
                     TColor blendColor) override;
  Integer GetDeviceCaps(TCanvas* canvas, Integer index) override;
};

}  // namespace zt
