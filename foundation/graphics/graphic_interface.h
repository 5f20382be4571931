// The device layer of the rich-text family: every drawing, measuring, mapping, clipping and
// canvas-state call of documents, items, layout, painting and printing goes through one
// instance of this interface, owned by the style sheet.
//
// Text forms: `_A` 8-bit text in the code page of the canvas font's charset (lengths in bytes),
// `_W` UTF-16 item text and `_` UTF-16 text of ordinary strings (lengths in code units).
#pragma once

#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

namespace platform {
class TCanvas;
class TBitmap;
class TGraphic;
class TCustomImageList;
class TWinControl;
}  // namespace platform

namespace zt {

using platform::Cardinal;
using platform::HRGN;
using platform::Integer;
using platform::TAlignment;
using platform::TCanvas;
using platform::TColor;
using platform::TPoint;
using platform::TRect;
using platform::TSize;

class TZTGraphicInterface : public platform::TObject {
 public:
  // Text output.
  virtual void TextOut_A(TCanvas* canvas, Integer x, Integer y, const char* str, Integer length) = 0;
  virtual void TextOut_W(TCanvas* canvas, Integer x, Integer y, const char16_t* str, Integer length) = 0;
  virtual void TextOut_(TCanvas* canvas, Integer x, Integer y, const char16_t* str, Integer length) = 0;
  virtual void ExtTextOut_A(TCanvas* canvas, Integer x, Integer y, Integer options, const TRect* rect, const char* str,
                            Integer length, const Integer* dx) = 0;
  virtual void ExtTextOut_W(TCanvas* canvas, Integer x, Integer y, Integer options, const TRect* rect,
                            const char16_t* str, Integer length, const Integer* dx) = 0;
  virtual void ExtTextOut_(TCanvas* canvas, Integer x, Integer y, Integer options, const TRect* rect,
                           const char16_t* str, Integer length, const Integer* dx) = 0;
  // One line inside r, aligned, not clipped.
  virtual void DrawText(TCanvas* canvas, const char16_t* str, Integer length, TRect& r, TAlignment alignment) = 0;

  // Measuring.
  virtual void GetTextExtentPoint32_A(TCanvas* canvas, const char* str, Integer length, TSize& size) = 0;
  virtual void GetTextExtentPoint32_W(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) = 0;
  virtual void GetTextExtentPoint32_(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) = 0;
  // Size of the whole text; *fit (when given) the characters fitting into maxExtent; pdx (when
  // given) the cumulative extent after each character.
  virtual void GetTextExtentExPoint_A(TCanvas* canvas, const char* str, Integer length, Integer maxExtent, Integer* fit,
                                      Integer* pdx, TSize& size) = 0;
  virtual void GetTextExtentExPoint_W(TCanvas* canvas, const char16_t* str, Integer length, Integer maxExtent,
                                      Integer* fit, Integer* pdx, TSize& size) = 0;
  // Width in the low 16 bits, height in the high 16 bits; 0 on failure.
  virtual Cardinal GetCharacterPlacement_A(TCanvas* canvas, const char* str, Integer length,
                                           platform::GCP_RESULTSW& results, bool ligate) = 0;
  virtual Cardinal GetCharacterPlacement_W(TCanvas* canvas, const char16_t* str, Integer length,
                                           platform::GCP_RESULTSW& results, bool ligate) = 0;
  // With otm null: the size of the outline metrics of the current font (0 when it has none).
  virtual Cardinal GetOutlineTextMetrics(TCanvas* canvas, Cardinal size, platform::OUTLINETEXTMETRICW* otm) = 0;
  virtual bool GetTextMetrics(TCanvas* canvas, platform::TEXTMETRICW& tm) = 0;
  virtual bool FontHasLigationGlyphs(TCanvas* canvas) = 0;

  // Text state and fonts.
  virtual void SetTextAlign(TCanvas* canvas, Cardinal flags) = 0;
  virtual Cardinal GetTextAlign(TCanvas* canvas) = 0;
  virtual Integer GetTextCharacterExtra(TCanvas* canvas) = 0;
  virtual void SetTextCharacterExtra(TCanvas* canvas, Integer charExtra) = 0;
  // The canvas font takes a new font made from logFont.
  virtual void SetLogFont(TCanvas* canvas, const platform::LOGFONTW& logFont) = 0;
  virtual Cardinal GetFontHandle(TCanvas* canvas);
  // Selects fontHandle directly; returns the previous font, which the caller selects back.
  virtual Cardinal SetFontHandle(TCanvas* canvas, Cardinal fontHandle) = 0;
  virtual void SetDiagonalBrush(TCanvas* canvas, TColor backColor, TColor foreColor, Integer xOrg, Integer yOrg) = 0;

  // Canvases.
  virtual TCanvas* CreateScreenCanvas() = 0;
  virtual void DestroyScreenCanvas(TCanvas* canvas) = 0;
  virtual TCanvas* CreateCompatibleCanvas(TCanvas* canvas) = 0;
  virtual void DestroyCompatibleCanvas(TCanvas* canvas) = 0;
  // Null when no printer context can be made; the caller frees the canvas and its context.
  virtual TCanvas* CreatePrinterCanvas() = 0;

  // Mapping and transforms.
  virtual void GetViewportExtEx(TCanvas* canvas, TSize& size) = 0;
  virtual void GetViewportOrgEx(TCanvas* canvas, TPoint& point) = 0;
  virtual void GetWindowExtEx(TCanvas* canvas, TSize& size) = 0;
  virtual void GetWindowOrgEx(TCanvas* canvas, TPoint& point) = 0;
  virtual void SetViewportExtEx(TCanvas* canvas, Integer xExt, Integer yExt, TSize* size) = 0;
  virtual void SetViewportOrgEx(TCanvas* canvas, Integer x, Integer y, TPoint* point) = 0;
  virtual void SetWindowExtEx(TCanvas* canvas, Integer xExt, Integer yExt, TSize* size) = 0;
  virtual void SetWindowOrgEx(TCanvas* canvas, Integer x, Integer y, TPoint* point) = 0;
  virtual Integer GetMapMode(TCanvas* canvas) = 0;
  virtual Integer SetMapMode(TCanvas* canvas, Integer mode) = 0;
  // Returns whether the mode was advanced before; leaving the advanced mode resets the world
  // transform first.
  virtual bool SetGraphicsMode(TCanvas* canvas, bool advanced) = 0;
  virtual bool IsAdvancedGraphicsMode(TCanvas* canvas) = 0;
  virtual bool GetWorldTransform(TCanvas* canvas, platform::XFORM& xform) = 0;
  virtual bool SetWorldTransform(TCanvas* canvas, const platform::XFORM& xform) = 0;
  // Combines xform with the current transform, xform applied first.
  virtual bool ModifyWorldTransform(TCanvas* canvas, const platform::XFORM& xform) = 0;
  virtual void InvalidateRect(platform::TWinControl* control, const TRect* rect) = 0;

  // Clipping and state.
  virtual void IntersectClipRect(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2) = 0;
  // Saves the current clip region into rgn (rgnValid: the context had one), then narrows.
  virtual void IntersectClipRectEx(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2, HRGN& rgn,
                                   bool& rgnValid) = 0;
  virtual void RestoreClipRgn(TCanvas* canvas, HRGN rgn, bool rgnValid) = 0;
  virtual Integer SaveCanvasState(TCanvas* canvas) = 0;
  virtual void RestoreCanvasState(TCanvas* canvas, Integer state) = 0;

  // Shapes and pictures.
  virtual void FillRect(TCanvas* canvas, const TRect& r);
  virtual void FillColorRect(TCanvas* canvas, const TRect& r, TColor color) = 0;
  virtual void Rectangle(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2);
  virtual void Polyline(TCanvas* canvas, const TPoint* points, Integer count) = 0;
  virtual void Polygon(TCanvas* canvas, const std::vector<TPoint>& points);
  virtual void DrawFocusRect(TCanvas* canvas, const TRect& rect);
  virtual void MoveTo(TCanvas* canvas, Integer x, Integer y);
  virtual void LineTo(TCanvas* canvas, Integer x, Integer y);
  virtual void DrawBitmap(TCanvas* canvas, Integer x, Integer y, platform::TBitmap* bmp) = 0;
  virtual void StretchDrawBitmap(TCanvas* canvas, const TRect& r, platform::TBitmap* bmp) = 0;
  virtual void DrawGraphic(TCanvas* canvas, Integer x, Integer y, platform::TGraphic* graphic);
  virtual void StretchDrawGraphic(TCanvas* canvas, const TRect& r, platform::TGraphic* graphic);
  // A bitmap on a printer or metafile canvas, sent as a device-independent bitmap.
  virtual void PrintBitmap(TCanvas* canvas, const TRect& r, platform::TBitmap* bmp);
  virtual void CopyRect(TCanvas* destCanvas, const TRect& dest, TCanvas* sourceCanvas, const TRect& source);
  virtual void DrawImageList(TCanvas* canvas, platform::TCustomImageList* imageList, Integer index, Integer x,
                             Integer y, TColor blendColor) = 0;
  virtual Integer GetDeviceCaps(TCanvas* canvas, Integer index) = 0;

  // Built on the operations above.
  Integer TextWidth(TCanvas* canvas, const std::u16string& s);
  Integer TextHeight(TCanvas* canvas, const std::u16string& s);
  void Ellipse(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2);
  void Line(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2);
  // The drop caret: for every even y in y1..y2 a line from (x, y) to (x + 2, y).
  void LineDragDropCaret(TCanvas* canvas, Integer x, Integer y1, Integer y2);
  // Dotted guides while a table border is dragged.
  void DrawTableResizeVLine(TCanvas* canvas, Integer x, Integer y1, Integer y2);
  void DrawTableResizeHLine(TCanvas* canvas, Integer x1, Integer x2, Integer y);
  // Shifts what is drawn next by (dx, dy).
  void MoveWindowOrgAdvanced(TCanvas* canvas, Integer dx, Integer dy);
};

// Saves the canvas state (clip region, transform, selected objects) and puts it back when it
// goes out of scope, also on an exception.
class TZTSavedCanvasState {
 public:
  TZTSavedCanvasState(TZTGraphicInterface* gi, TCanvas* canvas)
      : gi_(gi), canvas_(canvas), state_(gi->SaveCanvasState(canvas)) {}
  ~TZTSavedCanvasState() { gi_->RestoreCanvasState(canvas_, state_); }
  TZTSavedCanvasState(const TZTSavedCanvasState&) = delete;
  TZTSavedCanvasState& operator=(const TZTSavedCanvasState&) = delete;

 private:
  TZTGraphicInterface* gi_;
  TCanvas* canvas_;
  Integer state_;
};

}  // namespace zt
