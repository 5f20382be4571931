// The original drawing function names, dispatching to the device context.
#include <cstring>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/raster_dib.h"

namespace platform {

// Forwards drawing calls to the virtual methods of the context, which do the work; a null context
// ends the call before dispatch. Plain wrappers pass pointers and counts on unchecked, while those
// that hand over a rectangle by reference test its pointer first. The DIB calls do more: the two
// that draw work out from the header how many bytes the caller's pixels take, and GetDIBits reads
// a bitmap object directly, without its context. No state is kept here between calls.
bool LineTo(HDC dc, int x, int y) { return dc && dc->LineTo(x, y); }
bool Polyline(HDC dc, const TPoint* points, int count) { return dc && dc->Polyline(points, count); }
bool PolylineTo(HDC dc, const TPoint* points, int count) { return dc && dc->PolylineTo(points, count); }
bool PolyPolyline(HDC dc, const TPoint* points, const std::uint32_t* counts, int polylineCount) {
  return dc && dc->PolyPolyline(points, counts, polylineCount);
}
bool PolyBezier(HDC dc, const TPoint* points, int count) { return dc && dc->PolyBezier(points, count); }
bool PolyBezierTo(HDC dc, const TPoint* points, int count) { return dc && dc->PolyBezierTo(points, count); }
bool PolyDraw(HDC dc, const TPoint* points, const std::uint8_t* types, int count) {
  return dc && dc->PolyDraw(points, types, count);
}
bool Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return dc && dc->Arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
bool ArcTo(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return dc && dc->ArcTo(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
bool Polygon(HDC dc, const TPoint* points, int count) { return dc && dc->Polygon(points, count); }
// The counts are signed here but unsigned in PolyPolyline, so one array type does not serve both
// calls.
bool PolyPolygon(HDC dc, const TPoint* points, const int* counts, int polygonCount) {
  return dc && dc->PolyPolygon(points, counts, polygonCount);
}
bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return dc && dc->Rectangle(left, top, right, bottom);
}
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  return dc && dc->RoundRect(left, top, right, bottom, width, height);
}
bool Ellipse(HDC dc, int left, int top, int right, int bottom) { return dc && dc->Ellipse(left, top, right, bottom); }
bool Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return dc && dc->Chord(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
bool Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return dc && dc->Pie(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
// The pointer is tested before it is dereferenced; && binds tighter than ?:, so the whole chain
// picks 1 or 0.
int FillRect(HDC dc, const TRect* rect, HBRUSH brush) { return dc && rect && dc->FillRect(*rect, brush) ? 1 : 0; }
int FrameRect(HDC dc, const TRect* rect, HBRUSH brush) { return dc && rect && dc->FrameRect(*rect, brush) ? 1 : 0; }
bool InvertRect(HDC dc, const TRect* rect) { return dc && rect && dc->InvertRect(*rect); }
bool PatBlt(HDC dc, int x, int y, int width, int height, std::uint32_t rop) {
  return dc && dc->PatBlt(x, y, width, height, rop);
}
bool FillRgn(HDC dc, HRGN region, HBRUSH brush) { return dc && dc->FillRgn(region, brush); }
bool FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
  return dc && dc->FrameRgn(region, brush, width, height);
}
bool PaintRgn(HDC dc, HRGN region) { return dc && dc->PaintRgn(region); }
bool InvertRgn(HDC dc, HRGN region) { return dc && dc->InvertRgn(region); }
bool DrawFocusRect(HDC dc, const TRect* rect) { return dc && rect && dc->DrawFocusRect(*rect); }
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) { return dc ? dc->SetPixel(x, y, color) : CLR_INVALID; }
// Success is read from the colour SetPixel returns, so both calls take the same path through the
// context.
bool SetPixelV(HDC dc, int x, int y, COLORREF color) { return dc && dc->SetPixel(x, y, color) != CLR_INVALID; }
COLORREF GetPixel(HDC dc, int x, int y) { return dc ? dc->GetPixel(x, y) : CLR_INVALID; }

// Only the destination is tested; a null source goes on to the method, since some raster
// operations need none.
bool BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, std::uint32_t rop) {
  return dc && dc->BitBlt(x, y, width, height, source, xSrc, ySrc, rop);
}

bool StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int widthSrc,
                int heightSrc, std::uint32_t rop) {
  return dc && dc->StretchBlt(x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, rop);
}

bool MaskBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, HBITMAP mask, int xMask,
             int yMask, std::uint32_t rop) {
  return dc && dc->MaskBlt(x, y, width, height, source, xSrc, ySrc, mask, xMask, yMask, rop);
}

bool GdiComment(HDC dc, std::span<const Byte> data) { return dc && dc->GdiComment(data); }

int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc,
                  const void* bits, const BITMAPINFO* info, std::uint32_t usage, std::uint32_t rop) {
  if (!dc || !bits || !info) return 0;
  // The caller gives no lengths, so both byte counts come from the header; the buffers must really
  // hold what it describes.
  return dc->StretchDIBits(x, y, width, height, xSrc, ySrc, widthSrc, heightSrc, bits, DibBitsBytes(info), info,
                           DibInfoBytes(info), usage, rop);
}

int SetDIBitsToDevice(HDC dc, int x, int y, std::uint32_t width, std::uint32_t height, int xSrc, int ySrc,
                      std::uint32_t startScan, std::uint32_t scanLines, const void* bits, const BITMAPINFO* info,
                      std::uint32_t usage) {
  if (!dc || !bits || !info) return 0;
  std::int32_t h = info->bmiHeader.biHeight;
  // Negates in 64 bits because the lowest 32-bit height, -2147483648, has no positive 32-bit
  // counterpart.
  std::size_t rows = static_cast<std::size_t>(h < 0 ? -static_cast<std::int64_t>(h) : h);
  // Bytes per row, from the whole image: 4000 bytes in 10 rows give 400. Zero rows would divide by
  // zero.
  std::size_t stride = rows ? DibBitsBytes(info) / rows : 0;
  // Clamping keeps a size of 0x80000000 or more from turning negative as an int. The byte count
  // covers just the band handed over: 3 scan lines of 400 bytes make 1200.
  return dc->SetDIBitsToDevice(x, y, static_cast<int>(std::min<std::uint32_t>(width, 0x7FFFFFFF)),
                               static_cast<int>(std::min<std::uint32_t>(height, 0x7FFFFFFF)), xSrc, ySrc, startScan,
                               scanLines, bits, stride * scanLines, info, DibInfoBytes(info), usage);
}

int GetDIBits(HDC, HBITMAP handle, std::uint32_t startScan, std::uint32_t scanLines, void* bits, BITMAPINFO* info,
              std::uint32_t) {
  // The shared pointer keeps the bitmap alive through the copy even if another thread deletes its
  // handle meanwhile.
  std::shared_ptr<TBitmapObject> bitmap = FindBitmap(handle);
  // Fields up to biSizeImage are read or written below, so a shorter header, such as the 12-byte
  // core one, is refused.
  if (!bitmap || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  int width = bitmap->Width(), height = bitmap->Height();
  // A zero depth asks for the bitmap's own format; depths other than 24 are reported as 32. The
  // positive height makes the rows bottom-up.
  if (h.biBitCount == 0) {
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<Word>(bitmap->BitsPerPixel() == 24 ? 24 : 32);
    h.biCompression = BI_RGB;
  }
  if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 || h.biHeight == 0) return 0;
  // Rounds a row up to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units, so 16
  // bytes with one of padding.
  std::size_t stride = ((static_cast<std::size_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
  std::size_t rows = static_cast<std::size_t>(h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight);
  h.biSizeImage = static_cast<std::uint32_t>(stride * rows);
  h.biCompression = BI_RGB;
  // The header is complete by now. This is the bitmap's height, which may differ from the height
  // the caller put in the header.
  if (!bits) return height;
  bool bottomUp = h.biHeight > 0;
  int bytes = h.biBitCount / 8;
  auto* out = static_cast<std::uint8_t*>(bits);
  int copied = 0;
  for (std::uint32_t i = 0; i < scanLines; ++i) {
    // Summed in 64 bits so that a large startScan cannot wrap round to the first rows.
    long long r = static_cast<long long>(startScan) + i;
    if (r >= static_cast<long long>(rows)) break;
    long long y = bottomUp ? static_cast<long long>(rows) - 1 - r : r;
    // Indexed by i, not r: the first row requested lands at the start of the buffer.
    std::uint8_t* row = out + static_cast<std::size_t>(i) * stride;
    // Clearing first leaves zeros in the padding and wherever the DIB is wider or taller than the
    // bitmap.
    std::memset(row, 0, stride);
    if (y < height) {
      for (int x = 0; x < h.biWidth && x < width; ++x) {
        std::uint32_t v = bitmap->PixelValue(x, static_cast<int>(y));
        std::memcpy(row + static_cast<std::size_t>(x) * bytes, &v, static_cast<std::size_t>(bytes));
        // The fourth byte is unused in 32-bit BI_RGB, so whatever the pixel value carries there is
        // dropped.
        if (bytes == 4) row[static_cast<std::size_t>(x) * 4 + 3] = 0;
      }
    }
    // Blank rows below the bitmap count too: startScan 8 with 5 scan lines of a 10-row DIB gives
    // 2.
    ++copied;
  }
  return copied;
}

bool ExtTextOutW(HDC dc, int x, int y, std::uint32_t options, const TRect* rect, const char16_t* text, int count,
                 const int* dx) {
  return dc && dc->ExtTextOutW(x, y, options, rect, text, count, dx);
}

bool BeginPath(HDC dc) { return dc && dc->BeginPath(); }
bool EndPath(HDC dc) { return dc && dc->EndPath(); }
bool CloseFigure(HDC dc) { return dc && dc->CloseFigure(); }
bool AbortPath(HDC dc) { return dc && dc->AbortPath(); }
bool FillPath(HDC dc) { return dc && dc->FillPath(); }
bool StrokePath(HDC dc) { return dc && dc->StrokePath(); }
bool StrokeAndFillPath(HDC dc) { return dc && dc->StrokeAndFillPath(); }
bool SelectClipPath(HDC dc, int mode) { return dc && dc->SelectClipPath(mode); }

}  // namespace platform
