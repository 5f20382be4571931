// The device context: drawing state plus a back end that draws, measures or records.
//
// Every operation and every change of state is a virtual method, so that a back end (the raster
// context, the metafile recorder) sees each call. The base class keeps the state, maps logical
// to device coordinates, records paths, and turns shapes into device-space figures; it then
// calls the protected Render* hooks, which draw nothing here. The public virtuals never call
// one another, so an override that records a call and then calls the base records it once.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gdi/device_geometry.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/pen_brush.h"
#include "platform/gdi/region.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/raster_target.h"

namespace platform {

// Object types (GetObjectType, GetCurrentObject).
constexpr int OBJ_PEN = 1;
constexpr int OBJ_BRUSH = 2;
constexpr int OBJ_DC = 3;
constexpr int OBJ_METADC = 4;
constexpr int OBJ_PAL = 5;
constexpr int OBJ_FONT = 6;
constexpr int OBJ_BITMAP = 7;
constexpr int OBJ_REGION = 8;
constexpr int OBJ_METAFILE = 9;
constexpr int OBJ_MEMDC = 10;
constexpr int OBJ_EXTPEN = 11;
constexpr int OBJ_ENHMETADC = 12;
constexpr int OBJ_ENHMETAFILE = 13;

// PolyDraw point types.
constexpr std::uint8_t PT_CLOSEFIGURE = 0x01;
constexpr std::uint8_t PT_LINETO = 0x02;
constexpr std::uint8_t PT_BEZIERTO = 0x04;
constexpr std::uint8_t PT_MOVETO = 0x06;

// Arc directions.
constexpr int AD_COUNTERCLOCKWISE = 1;
constexpr int AD_CLOCKWISE = 2;

// What GetDeviceCaps reports.
struct TDeviceCaps {
  int technology = DT_RASDISPLAY;
  int horzRes = 1920;
  int vertRes = 1080;
  int logPixelsX = 96;
  int logPixelsY = 96;
  int bitsPixel = 32;
  int planes = 1;
  int rasterCaps = RC_BITBLT | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
  int physicalWidth = 0;  // printers only
  int physicalHeight = 0;
  int physicalOffsetX = 0;
  int physicalOffsetY = 0;
};

// The path being recorded or finished (device coordinates).
struct TDCPath {
  enum class TMode { None, Recording, Finished };
  TMode mode = TMode::None;
  TFigureList figures;
  bool figureOpen = false;  // the last figure takes further lines
};

// Everything SaveDC keeps.
struct TDCState {
  HPEN penHandle = 0;
  std::shared_ptr<TPenObject> pen;
  HBRUSH brushHandle = 0;
  std::shared_ptr<TBrushObject> brush;
  HFONT fontHandle = 0;
  mutable std::shared_ptr<TGdiObject> font;  // made on first use for the stock font
  HBITMAP bitmapHandle = 0;
  std::shared_ptr<TBitmapObject> bitmap;
  HPALETTE paletteHandle = 0;
  std::shared_ptr<TPaletteObject> palette;

  int mapMode = MM_TEXT;
  TPoint windowOrg{0, 0};
  TSize windowExt{1, 1};
  TPoint viewportOrg{0, 0};
  TSize viewportExt{1, 1};
  int graphicsMode = GM_COMPATIBLE;
  // Whether boxes (rectangles, ellipses, arcs) leave out their right and bottom edges, as in
  // GM_COMPATIBLE; follows graphicsMode unless a metafile player sets it apart.
  int boxMode = GM_COMPATIBLE;
  TAffine world;

  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  std::uint32_t textAlign = 0;
  int charExtra = 0;
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int arcDirection = AD_COUNTERCLOCKWISE;
  TPoint brushOrg{0, 0};
  TPoint currentPosition{0, 0};
  float miterLimit = 10.0f;

  std::shared_ptr<const TRegion> clip;  // device coordinates; null = no clip region
  TDCPath path;
};

class TDeviceContext {
 public:
  TDeviceContext();
  virtual ~TDeviceContext();
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;

  // What the text functions need of the context.
  HFONT CurrentFontHandle() const { return state_.fontHandle; }
  const std::shared_ptr<TGdiObject>& CurrentFont() const;
  int CharExtra() const { return state_.charExtra; }

  // ---- device ----
  virtual int GetDeviceCaps(int index) const;
  const TDeviceCaps& DeviceCaps() const { return caps_; }
  void SetDeviceCaps(const TDeviceCaps& caps) { caps_ = caps; }
  // The device surface in device pixels: drawing and clip boxes are limited to it.
  virtual TRect DeviceBounds() const;
  // OBJ_DC, OBJ_MEMDC or OBJ_ENHMETADC.
  virtual int ObjectType() const { return OBJ_DC; }

  // ---- saved states ----
  // The new state's number (1 for the first), 0 on failure.
  virtual int SaveDC();
  // A positive id restores that state and discards newer ones; a negative one counts back from
  // the newest (-1 = the newest).
  virtual bool RestoreDC(int savedDC);
  int SavedStateCount() const { return static_cast<int>(saved_.size()); }
  // Saved state `index`, from 0 for the oldest.
  const TDCState& SavedState(int index) const { return saved_[static_cast<std::size_t>(index)]; }

  // ---- objects ----
  // Pens, brushes, fonts, palettes (as SelectPalette in the background), bitmaps (memory contexts
  // only) give the previous handle; regions act as SelectClipRgn and give the region's complexity.
  // 0 (RGN_ERROR for regions) on failure.
  virtual HGDIOBJ SelectObject(HGDIOBJ handle);
  // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_PAL, OBJ_BITMAP.
  HGDIOBJ CurrentObject(int objectType) const;
  virtual HPALETTE SelectPalette(HPALETTE palette, bool forceBackground);
  virtual std::uint32_t RealizePalette();
  const TDCState& State() const { return state_; }

  // ---- mapping ----
  // The previous mode, 0 (no change) for an invalid mode.
  virtual int SetMapMode(int mode);
  int GetMapMode() const { return state_.mapMode; }
  // Extents change only in MM_ISOTROPIC and MM_ANISOTROPIC (elsewhere the call is ignored and
  // succeeds); a zero extent fails.
  virtual bool SetWindowExtEx(int x, int y, TSize* old);
  virtual bool SetWindowOrgEx(int x, int y, TPoint* old);
  virtual bool SetViewportExtEx(int x, int y, TSize* old);
  virtual bool SetViewportOrgEx(int x, int y, TPoint* old);
  virtual bool OffsetWindowOrgEx(int dx, int dy, TPoint* old);
  virtual bool OffsetViewportOrgEx(int dx, int dy, TPoint* old);
  // Extent * num / denom per axis (integer division); a zero denominator or result fails.
  virtual bool ScaleWindowExtEx(int xNum, int xDenom, int yNum, int yDenom, TSize* old);
  virtual bool ScaleViewportExtEx(int xNum, int xDenom, int yNum, int yDenom, TSize* old);
  TSize WindowExt() const { return state_.windowExt; }
  TPoint WindowOrg() const { return state_.windowOrg; }
  TSize ViewportExt() const { return state_.viewportExt; }
  TPoint ViewportOrg() const { return state_.viewportOrg; }
  // The previous mode, 0 for an invalid mode. Leaving GM_ADVANCED does not reset the world
  // transform; callers reset it first (compatible mode ignores it).
  virtual int SetGraphicsMode(int mode);
  int GetGraphicsMode() const { return state_.graphicsMode; }
  // Box edges as in `mode` (GM_COMPATIBLE or GM_ADVANCED) without changing the mapping.
  bool SetBoxMode(int mode);
  // Fail in GM_COMPATIBLE and for transforms that cannot be inverted.
  virtual bool SetWorldTransform(const XFORM& xform);
  // MWT_IDENTITY, MWT_LEFTMULTIPLY (xform applied first), MWT_RIGHTMULTIPLY (xform applied last).
  virtual bool ModifyWorldTransform(const XFORM* xform, int mode);
  XFORM GetWorldTransform() const { return state_.world.ToXform(); }
  // Logical -> device: world transform (GM_ADVANCED only), then window -> viewport.
  const TAffine& DeviceMap() const { return toDevice_; }
  TPoint LogicalToDevice(int x, int y) const;
  TDPoint LogicalToDeviceExact(double x, double y) const { return toDevice_.Apply(x, y); }
  bool LPtoDP(TPoint* points, int count) const;
  bool DPtoLP(TPoint* points, int count) const;
  // A pen width in logical units as device pixels (length of the mapped x vector).
  double LogicalLengthToDevice(double length) const;

  // ---- attributes ----
  virtual COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return state_.textColor; }
  virtual COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return state_.bkColor; }
  // The previous mode, 0 for a mode other than TRANSPARENT or OPAQUE.
  virtual int SetBkMode(int mode);
  int GetBkMode() const { return state_.bkMode; }
  virtual std::uint32_t SetTextAlign(std::uint32_t align);
  std::uint32_t GetTextAlign() const { return state_.textAlign; }
  virtual int SetTextCharacterExtra(int extra);
  virtual int SetROP2(int rop2);
  int GetROP2() const { return state_.rop2; }
  virtual int SetPolyFillMode(int mode);
  int GetPolyFillMode() const { return state_.polyFillMode; }
  virtual int SetStretchBltMode(int mode);
  int GetStretchBltMode() const { return state_.stretchMode; }
  virtual int SetArcDirection(int direction);
  int GetArcDirection() const { return state_.arcDirection; }
  // Device coordinates.
  virtual bool SetBrushOrgEx(int x, int y, TPoint* old);
  TPoint GetBrushOrg() const { return state_.brushOrg; }
  virtual bool SetMiterLimit(float limit, float* old);
  float GetMiterLimit() const { return state_.miterLimit; }
  virtual bool MoveToEx(int x, int y, TPoint* old);
  TPoint GetCurrentPosition() const { return state_.currentPosition; }

  // ---- clipping (results are region complexities, RGN_ERROR on failure) ----
  // Logical coordinates.
  virtual int IntersectClipRect(int left, int top, int right, int bottom);
  virtual int ExcludeClipRect(int left, int top, int right, int bottom);
  // `region` in device coordinates; null with RGN_COPY removes the clip region.
  virtual int ExtSelectClipRgn(const TRegion* region, int mode);
  virtual int OffsetClipRgn(int dx, int dy);
  // The clip region (device coordinates), null when there is none.
  const TRegion* ClipRegion() const { return state_.clip.get(); }
  // The clip region within the device bounds, as a logical-coordinate box.
  int GetClipBox(TRect* box) const;
  // The device pixels drawing may touch: the clip region within the device bounds.
  TRegion EffectiveClip() const;

  // ---- lines and curves ----
  virtual bool LineTo(int x, int y);
  virtual bool Polyline(const TPoint* points, int count);
  virtual bool PolylineTo(const TPoint* points, int count);
  virtual bool PolyPolyline(const TPoint* points, const std::uint32_t* counts, int polylineCount);
  // 1 + 3n points; PolyBezierTo: 3n points starting at the current position.
  virtual bool PolyBezier(const TPoint* points, int count);
  virtual bool PolyBezierTo(const TPoint* points, int count);
  virtual bool PolyDraw(const TPoint* points, const std::uint8_t* types, int count);
  virtual bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  virtual bool ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);

  // ---- filled shapes (outlined with the pen, filled with the brush) ----
  virtual bool Polygon(const TPoint* points, int count);
  virtual bool PolyPolygon(const TPoint* points, const int* counts, int polygonCount);
  virtual bool Rectangle(int left, int top, int right, int bottom);
  virtual bool RoundRect(int left, int top, int right, int bottom, int width, int height);
  virtual bool Ellipse(int left, int top, int right, int bottom);
  virtual bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  virtual bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);

  // ---- areas (right and bottom edges excluded) ----
  virtual bool FillRect(const TRect& rect, HBRUSH brush);
  virtual bool FrameRect(const TRect& rect, HBRUSH brush);
  virtual bool InvertRect(const TRect& rect);
  // Width/height may be negative (the rectangle extends left/up). Uses the selected brush.
  virtual bool PatBlt(int x, int y, int width, int height, std::uint32_t rop);
  // Regions in device coordinates.
  virtual bool FillRgn(HRGN region, HBRUSH brush);
  virtual bool FrameRgn(HRGN region, HBRUSH brush, int width, int height);
  virtual bool PaintRgn(HRGN region);
  virtual bool InvertRgn(HRGN region);
  // XOR of a dotted frame: drawing it twice restores the pixels.
  virtual bool DrawFocusRect(const TRect& rect);

  // ---- pixels and images (the base draws nothing: GetPixel gives CLR_INVALID) ----
  // The colour set, CLR_INVALID when the pixel is outside the clip or the device.
  virtual COLORREF SetPixel(int x, int y, COLORREF color);
  virtual COLORREF GetPixel(int x, int y) const;
  virtual bool BitBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                      std::uint32_t rop);
  virtual bool StretchBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                          int widthSrc, int heightSrc, std::uint32_t rop);
  // Where the monochrome mask's bit is 1 the foreground ROP (bits 16-23) applies, else the
  // background ROP (bits 24-31). No mask = the foreground ROP everywhere.
  virtual bool MaskBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                       HBITMAP mask, int xMask, int yMask, std::uint32_t rop);
  // DIB bits from outside (metafile records): `info`/`bits` with their sizes, checked before
  // use. The number of scan lines drawn, 0 on failure.
  virtual int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc,
                            const void* bits, std::size_t bitsSize, const void* info, std::size_t infoSize,
                            std::uint32_t usage, std::uint32_t rop);
  virtual int SetDIBitsToDevice(int x, int y, int width, int height, int xSrc, int ySrc, std::uint32_t startScan,
                                std::uint32_t scanLines, const void* bits, std::size_t bitsSize, const void* info,
                                std::size_t infoSize, std::uint32_t usage);
  // A 32-bit BI_RGB DIB of premultiplied colours (`header`, then `bitsSize` bytes of bits)
  // stretched over the rectangle and covering it by its alpha, "source over" (AlphaBlend with
  // AC_SRC_ALPHA and a constant alpha of 255). False when the context cannot keep partial
  // coverage, as the base cannot: the caller then draws the picture another way.
  virtual bool AlphaBlendDIBits(int x, int y, int width, int height, const BITMAPINFOHEADER& header, const void* bits,
                                std::size_t bitsSize);
  // Data of the caller's for whoever reads the drawing (GDI's GdiComment): only a recording
  // context keeps it, as a comment record; the others answer false.
  virtual bool GdiComment(std::span<const Byte> data);

  // ---- text ----
  // ETO_OPAQUE fills `rect` with the background colour; back ends that render text (the raster
  // context) draw the glyphs. With TA_UPDATECP every context moves the current position by the
  // text's advance as the raster context does.
  virtual bool ExtTextOutW(int x, int y, std::uint32_t options, const TRect* rect, const char16_t* text, int count,
                           const int* dx);

  // ---- paths ----
  virtual bool BeginPath();
  virtual bool EndPath();
  virtual bool CloseFigure();
  virtual bool AbortPath();
  virtual bool FillPath();
  virtual bool StrokePath();
  virtual bool StrokeAndFillPath();
  virtual bool SelectClipPath(int mode);
  bool PathRecording() const { return state_.path.mode == TDCPath::TMode::Recording; }
  const TDCPath& Path() const { return state_.path; }

 protected:
  // ---- back-end hooks (the base draws nothing) ----
  // Outlines the figures with the selected pen and/or fills them with the selected brush (open
  // figures are closed for filling), through ROP2 and the clip.
  virtual void RenderFigures(const TFigureList& figures, bool fill, bool stroke) {}
  // Paints the device pixels of `region` (already clipped) with the brush (null = selected brush)
  // through a ternary raster operation (its index byte: bits 16-23 of a ROP3 code).
  virtual void RenderRegion(const TRegion& region, const TBrushObject* brush, std::uint8_t rop3) {}
  // Inverts every other pixel of the device rectangle's one-pixel frame.
  virtual void RenderFocusFrame(const TRect& deviceRect, const TRegion& clip) {}

  // Hook for contexts that hold bitmaps: the base refuses bitmaps (returns 0).
  virtual HBITMAP SelectBitmap(HBITMAP handle, std::shared_ptr<TBitmapObject> bitmap);

  // Device region of a logical rectangle (right/bottom excluded), clipped to EffectiveClip().
  TRegion DeviceRegionOfRect(const TRect& logical) const;
  // The device rectangle of a logical one when the mapping keeps rectangles axis-parallel
  // (normalised); false under rotation or shear.
  bool DeviceRectOf(const TRect& logical, TRect& device) const;
  TDPoint MapRounded(int x, int y) const;

  TDCState state_;
  TDeviceCaps caps_;

 private:
  void UpdateMapping();
  void AdjustIsotropic();
  bool SetClip(std::shared_ptr<const TRegion> clip);
  int ClipResult() const;
  // Either adds the figures to the recording path or renders them.
  void Emit(TFigureList figures, bool fill, bool stroke);
  // Appends line points (device) to the path's current figure or to `figures`.
  void AddLinePoints(TFigureList& figures, const std::vector<TDPoint>& points, bool continueFigure);
  bool BuildBoxShape(int kind, int left, int top, int right, int bottom, int a, int b, int c, int d,
                     TFigureList& out);
  bool ArcPoints(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd,
                 std::vector<TDPoint>& out, TDPoint& center);
  std::vector<TDPoint> MapPoints(const TPoint* points, int count) const;
  bool FillRegionWith(const TRegion& deviceRegion, const TBrushObject* brush, std::uint8_t rop3);

  std::vector<TDCState> saved_;
  TAffine toDevice_;
};

// The device context that draws nothing: the screen context (GetDC(0)) and measuring canvases.
class TMeasureDC : public TDeviceContext {
 public:
  TMeasureDC() = default;
};

}  // namespace platform
