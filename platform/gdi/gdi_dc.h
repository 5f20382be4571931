// The device-context functions under their original names. Each takes an HDC (a
// TDeviceContext*) and dispatches to its virtual method; a null HDC fails (false, 0,
// CLR_INVALID or GDI_ERROR as the original reports failure).
#pragma once

#include <cstdint>
#include <span>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_types.h"

namespace platform {


// ---- contexts ----
// The screen: a measuring context (96 ppi, 1920 x 1080, 32 bits, no palette). Release it with
// ReleaseDC. Windows other than 0 are not known here and give null.
HDC GetDC(std::uintptr_t window);
int ReleaseDC(std::uintptr_t window, HDC dc);
// A memory context compatible with `dc` (null = the screen): a raster context holding a 1x1
// bitmap until one is selected.
HDC CreateCompatibleDC(HDC dc);
// Deletes contexts made by CreateCompatibleDC, CreateSurfaceDC and GetDC.
bool DeleteDC(HDC dc);
// A raster context over a new black 32-bit surface of width x height (rows top-down unless
// bottomUp); the surface is deleted with the context.
HDC CreateSurfaceDC(int width, int height, bool bottomUp = false);
// A raster context drawing into pixels owned by the caller.
HDC CreateTargetDC(const TRasterTarget& target);
int GetDeviceCaps(HDC dc, int index);
int GetObjectType(HGDIOBJ handle);

// ---- states and objects ----
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int savedDC);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, int objectType);
// LOGPEN (pens), EXTLOGPEN (extended pens), LOGBRUSH (brushes), LOGFONTW (fonts), a WORD entry
// count (palettes). A null buffer gives the size needed; otherwise the bytes copied.
int GetObjectW(HGDIOBJ object, int size, void* buffer);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool forceBackground);
std::uint32_t RealizePalette(HDC dc);

// ---- mapping ----
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
bool SetWindowExtEx(HDC dc, int x, int y, TSize* old);
bool SetWindowOrgEx(HDC dc, int x, int y, TPoint* old);
bool SetViewportExtEx(HDC dc, int x, int y, TSize* old);
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* old);
bool GetWindowExtEx(HDC dc, TSize* size);
bool GetWindowOrgEx(HDC dc, TPoint* point);
bool GetViewportExtEx(HDC dc, TSize* size);
bool GetViewportOrgEx(HDC dc, TPoint* point);
bool OffsetWindowOrgEx(HDC dc, int dx, int dy, TPoint* old);
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* old);
bool ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, TSize* old);
bool ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, TSize* old);
int SetGraphicsMode(HDC dc, int mode);
int GetGraphicsMode(HDC dc);
// For metafile playback: boxes keep the edges of `mode` while the context runs in GM_ADVANCED.
bool SetBoxMode(HDC dc, int mode);
bool SetWorldTransform(HDC dc, const XFORM* xform);
bool GetWorldTransform(HDC dc, XFORM* xform);
bool ModifyWorldTransform(HDC dc, const XFORM* xform, int mode);
bool LPtoDP(HDC dc, TPoint* points, int count);
bool DPtoLP(HDC dc, TPoint* points, int count);

// ---- attributes ----
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
std::uint32_t SetTextAlign(HDC dc, std::uint32_t align);
std::uint32_t GetTextAlign(HDC dc);
int SetTextCharacterExtra(HDC dc, int extra);
int GetTextCharacterExtra(HDC dc);
int SetROP2(HDC dc, int rop2);
int GetROP2(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
int SetArcDirection(HDC dc, int direction);
int GetArcDirection(HDC dc);
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* old);
bool GetBrushOrgEx(HDC dc, TPoint* point);
bool SetMiterLimit(HDC dc, float limit, float* old);
bool MoveToEx(HDC dc, int x, int y, TPoint* old);
bool GetCurrentPositionEx(HDC dc, TPoint* point);

// ---- clipping ----
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int OffsetClipRgn(HDC dc, int dx, int dy);
// 1 and a copy in `region` when the context has a clip region, 0 when it has none, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
int GetClipBox(HDC dc, TRect* rect);
bool PtVisible(HDC dc, int x, int y);

// ---- drawing ----
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, const TPoint* points, int count);
bool PolylineTo(HDC dc, const TPoint* points, int count);
bool PolyPolyline(HDC dc, const TPoint* points, const std::uint32_t* counts, int polylineCount);
bool PolyBezier(HDC dc, const TPoint* points, int count);
bool PolyBezierTo(HDC dc, const TPoint* points, int count);
bool PolyDraw(HDC dc, const TPoint* points, const std::uint8_t* types, int count);
bool Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
bool ArcTo(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
bool Polygon(HDC dc, const TPoint* points, int count);
bool PolyPolygon(HDC dc, const TPoint* points, const int* counts, int polygonCount);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
bool Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
bool Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
int FillRect(HDC dc, const TRect* rect, HBRUSH brush);
int FrameRect(HDC dc, const TRect* rect, HBRUSH brush);
bool InvertRect(HDC dc, const TRect* rect);
bool PatBlt(HDC dc, int x, int y, int width, int height, std::uint32_t rop);
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);
bool FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
bool PaintRgn(HDC dc, HRGN region);
bool InvertRgn(HDC dc, HRGN region);
bool DrawFocusRect(HDC dc, const TRect* rect);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
bool SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
bool BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, std::uint32_t rop);
bool StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int widthSrc,
                int heightSrc, std::uint32_t rop);
bool MaskBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, HBITMAP mask, int xMask,
             int yMask, std::uint32_t rop);
// Data of the caller's for whoever reads the drawing: only a recording context keeps it.
bool GdiComment(HDC dc, std::span<const Byte> data);
// In-process DIBs: the sizes are taken from the header (metafile players pass checked sizes to
// the context's methods instead).
int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc,
                  const void* bits, const BITMAPINFO* info, std::uint32_t usage, std::uint32_t rop);
int SetDIBitsToDevice(HDC dc, int x, int y, std::uint32_t width, std::uint32_t height, int xSrc, int ySrc,
                      std::uint32_t startScan, std::uint32_t scanLines, const void* bits, const BITMAPINFO* info,
                      std::uint32_t usage);
// Reads rows of a bitmap as a 24- or 32-bit BI_RGB DIB. With null bits the header is completed
// (biBitCount 0 takes the bitmap's own, biSizeImage from the row-aligned stride) and the
// bitmap's height is returned; otherwise the rows copied.
int GetDIBits(HDC dc, HBITMAP bitmap, std::uint32_t startScan, std::uint32_t scanLines, void* bits,
              BITMAPINFO* info, std::uint32_t usage);
bool ExtTextOutW(HDC dc, int x, int y, std::uint32_t options, const TRect* rect, const char16_t* text, int count,
                 const int* dx);

// ---- paths ----
bool BeginPath(HDC dc);
bool EndPath(HDC dc);
bool CloseFigure(HDC dc);
bool AbortPath(HDC dc);
bool FillPath(HDC dc);
bool StrokePath(HDC dc);
bool StrokeAndFillPath(HDC dc);
bool SelectClipPath(HDC dc, int mode);

}  // namespace platform
