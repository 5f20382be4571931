// The recording device context: every drawing call and change of state becomes an enhanced
// metafile record, and the base class keeps the state as on any other context. The context
// answers like the 96-ppi screen; its drawing surface is unbounded, so the header bounds are
// what was drawn wherever it lies.
//
// Objects are created in the metafile the first time their handle is selected (or used by
// FillRect/FillRgn), at the lowest free index; stock objects are named by their stock index.
// Handles deleted since are found when the handle comes back or when the map has doubled, and
// get DELETEOBJECT then.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/metafile/emf_writer.h"

namespace platform {

class TMetafileDC : public TMeasureDC {
 public:
  explicit TMetafileDC(TEmfWriterOptions options = {});

  int ObjectType() const override { return OBJ_ENHMETADC; }
  TRect DeviceBounds() const override;

  // Ends the recording: the metafile's bytes (header + records + EOF). Later calls record
  // nothing and give an empty result.
  std::vector<Byte> Finish();
  bool Finished() const { return writer_.Closed(); }
  const TEmfWriter& Writer() const { return writer_; }
  // Where CloseEnhMetaFile writes the metafile (UTF-8); empty for none.
  std::string outputPath;

  // ---- saved states and objects ----
  int SaveDC() override;
  bool RestoreDC(int savedDC) override;
  HGDIOBJ SelectObject(HGDIOBJ handle) override;
  HPALETTE SelectPalette(HPALETTE palette, bool forceBackground) override;

  // ---- mapping ----
  int SetMapMode(int mode) override;
  bool SetWindowExtEx(int x, int y, TSize* old) override;
  bool SetWindowOrgEx(int x, int y, TPoint* old) override;
  bool SetViewportExtEx(int x, int y, TSize* old) override;
  bool SetViewportOrgEx(int x, int y, TPoint* old) override;
  bool OffsetWindowOrgEx(int dx, int dy, TPoint* old) override;
  bool OffsetViewportOrgEx(int dx, int dy, TPoint* old) override;
  bool ScaleWindowExtEx(int xNum, int xDenom, int yNum, int yDenom, TSize* old) override;
  bool ScaleViewportExtEx(int xNum, int xDenom, int yNum, int yDenom, TSize* old) override;
  int SetGraphicsMode(int mode) override;
  bool SetWorldTransform(const XFORM& xform) override;
  bool ModifyWorldTransform(const XFORM* xform, int mode) override;

  // ---- attributes ----
  COLORREF SetTextColor(COLORREF color) override;
  COLORREF SetBkColor(COLORREF color) override;
  int SetBkMode(int mode) override;
  std::uint32_t SetTextAlign(std::uint32_t align) override;
  int SetROP2(int rop2) override;
  int SetPolyFillMode(int mode) override;
  int SetStretchBltMode(int mode) override;
  int SetArcDirection(int direction) override;
  bool SetBrushOrgEx(int x, int y, TPoint* old) override;
  bool SetMiterLimit(float limit, float* old) override;
  bool MoveToEx(int x, int y, TPoint* old) override;

  // ---- clipping ----
  int IntersectClipRect(int left, int top, int right, int bottom) override;
  int ExcludeClipRect(int left, int top, int right, int bottom) override;
  int ExtSelectClipRgn(const TRegion* region, int mode) override;
  int OffsetClipRgn(int dx, int dy) override;

  // ---- lines, curves and shapes ----
  bool LineTo(int x, int y) override;
  bool Polyline(const TPoint* points, int count) override;
  bool PolylineTo(const TPoint* points, int count) override;
  bool PolyPolyline(const TPoint* points, const std::uint32_t* counts, int polylineCount) override;
  bool PolyBezier(const TPoint* points, int count) override;
  bool PolyBezierTo(const TPoint* points, int count) override;
  bool PolyDraw(const TPoint* points, const std::uint8_t* types, int count) override;
  bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
  bool ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
  bool Polygon(const TPoint* points, int count) override;
  bool PolyPolygon(const TPoint* points, const int* counts, int polygonCount) override;
  bool Rectangle(int left, int top, int right, int bottom) override;
  bool RoundRect(int left, int top, int right, int bottom, int width, int height) override;
  bool Ellipse(int left, int top, int right, int bottom) override;
  bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
  bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;

  // ---- areas ----
  bool FillRect(const TRect& rect, HBRUSH brush) override;
  bool FrameRect(const TRect& rect, HBRUSH brush) override;
  bool InvertRect(const TRect& rect) override;
  bool PatBlt(int x, int y, int width, int height, std::uint32_t rop) override;
  bool FillRgn(HRGN region, HBRUSH brush) override;
  bool PaintRgn(HRGN region) override;
  bool FrameRgn(HRGN region, HBRUSH brush, int width, int height) override;
  bool InvertRgn(HRGN region) override;

  // ---- pixels and images ----
  COLORREF SetPixel(int x, int y, COLORREF color) override;
  bool BitBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
              std::uint32_t rop) override;
  bool StretchBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc, int widthSrc,
                  int heightSrc, std::uint32_t rop) override;
  bool MaskBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc, HBITMAP mask,
               int xMask, int yMask, std::uint32_t rop) override;
  int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc,
                    const void* bits, std::size_t bitsSize, const void* info, std::size_t infoSize,
                    std::uint32_t usage, std::uint32_t rop) override;
  int SetDIBitsToDevice(int x, int y, int width, int height, int xSrc, int ySrc, std::uint32_t startScan,
                        std::uint32_t scanLines, const void* bits, std::size_t bitsSize, const void* info,
                        std::size_t infoSize, std::uint32_t usage) override;
  // Recorded as ALPHABLEND with the DIB as given (its header must be a 32-bit BI_RGB one whose
  // bits are all there).
  bool AlphaBlendDIBits(int x, int y, int width, int height, const BITMAPINFOHEADER& header, const void* bits,
                        std::size_t bitsSize) override;
  bool GdiComment(std::span<const Byte> data) override;

  // ---- text ----
  bool ExtTextOutW(int x, int y, std::uint32_t options, const TRect* rect, const char16_t* text, int count,
                   const int* dx) override;

  // ---- paths ----
  bool BeginPath() override;
  bool EndPath() override;
  bool CloseFigure() override;
  bool AbortPath() override;
  bool FillPath() override;
  bool StrokePath() override;
  bool StrokeAndFillPath() override;
  bool SelectClipPath(int mode) override;

 protected:
  // The base hands the device-space outcome of each drawing call here: its extent is the
  // record's bounds.
  void RenderFigures(const TFigureList& figures, bool fill, bool stroke) override;
  void RenderRegion(const TRegion& region, const TBrushObject* brush, std::uint8_t rop3) override;

 private:
  struct TRecordedObject {
    std::uint32_t index = 0;
    std::weak_ptr<TGdiObject> object;  // tells a reused handle from the one recorded
  };

  bool Recording() const { return !writer_.Closed(); }
  // Starts collecting the device extent of what the next base call draws.
  void BeginBounds() { drawn_ = RECTL{0, 0, -1, -1}; }
  void AddBounds(const RECTL& device);
  // The collected extent, added to the header's bounds.
  RECTL EndBounds();
  // The device box of a logical rectangle (inclusive).
  RECTL DeviceBoxOf(double left, double top, double right, double bottom) const;

  // The object index for a handle, writing its creation record first when needed; 0 when the
  // object cannot be recorded. Stock objects give their stock index.
  std::uint32_t ObjectIndex(HGDIOBJ handle);
  // The same for a handle whose object the caller has already looked up.
  std::uint32_t ObjectIndex(HGDIOBJ handle, const std::shared_ptr<TGdiObject>& object);
  std::uint32_t CreateObjectRecord(HGDIOBJ handle, const std::shared_ptr<TGdiObject>& object);
  // Writes DELETEOBJECT for recorded handles deleted since (not those selected now or in a saved
  // state); run when the map has doubled, so the work stays linear.
  void SweepDeleted();
  std::uint32_t FreeIndex();
  void ReleaseIndex(std::uint32_t index);
  void SelectIndex(std::uint32_t index) { writer_.AddValue(EMR_SELECTOBJECT, index); }
  void RecordPatternFill(const RECTL& bounds, int x, int y, int width, int height, std::uint32_t rop);
  // Pattern fills of logical rectangles with `brush` (selected for them when it is not the
  // current brush); false when the brush cannot be recorded.
  bool RecordBrushFills(HBRUSH brush, const std::vector<TRect>& rects, const RECTL& bounds);
  RECTL BlitBounds(int x, int y, int width, int height) const;
  // A bitmap whose bits cannot be kept is left out with a note of why (left_out_picture.h);
  // nothing is drawn, as when the bits reach no device.
  int LeaveOutBitmap(const std::string& why);
  void RecordBlit(const RECTL& bounds, int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                  int widthSrc, int heightSrc, std::uint32_t rop, bool stretch);
  void RecordPoly(std::uint32_t type16, std::uint32_t type32, const RECTL& bounds, const TPoint* points, int count);
  void RecordBox(std::uint32_t type, int left, int top, int right, int bottom);
  void RecordArc(std::uint32_t type, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                 int yEnd);

  TEmfWriter writer_;
  // The brush the base last painted a region with (for brushes that have no handle).
  std::optional<LOGBRUSH> lastBrush_;
  RECTL drawn_{0, 0, -1, -1};
  std::unordered_map<HGDIOBJ, TRecordedObject> objects_;
  std::vector<bool> indexUsed_{true};  // index 0 is the metafile
  std::size_t sweepAt_ = 8;
};

// A recording context. It answers like the 96-ppi screen whatever `reference` is (the header
// names that screen as the reference device);
// `fileName` (null = memory only) is where CloseEnhMetaFile also writes the metafile; `frame`
// is the picture frame in 0.01 mm (null = the drawn bounds); `description` is
// "application\0title\0\0" or null.
HDC CreateEnhMetaFileW(HDC reference, const char16_t* fileName, const TRect* frame, const char16_t* description);
// Ends the recording, deletes the context and gives the metafile's handle; 0 for a context that
// is no metafile context or when the file cannot be written.
HENHMETAFILE CloseEnhMetaFile(HDC dc);

}  // namespace platform
