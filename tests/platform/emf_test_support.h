// A small metafile for the metafile tests: map mode, a stock brush, a rectangle, "Hello" with
// advances, a polypolygon, a clip region, a 2x2 24-bit STRETCHDIBITS and a font.
#pragma once

#include <cstring>
#include <vector>

#include "platform/metafile/emf_writer.h"
#include "platform/metafile/enh_metafile.h"

namespace platform::emf_test {

inline std::vector<Byte> TinyDibHeader(int width, int height) {
  BITMAPINFOHEADER h{};
  h.biWidth = width;
  h.biHeight = height;
  h.biBitCount = 24;
  h.biSizeImage = static_cast<std::uint32_t>(((width * 3 + 3) & ~3) * height);
  std::vector<Byte> bytes(sizeof h);
  std::memcpy(bytes.data(), &h, sizeof h);
  return bytes;
}

inline std::vector<Byte> RegionData(const std::vector<RECTL>& rects) {
  RGNDATAHEADER h{};
  h.dwSize = sizeof h;
  h.iType = RDH_RECTANGLES;
  h.nCount = static_cast<std::uint32_t>(rects.size());
  h.nRgnSize = h.nCount * 16;
  h.rcBound = rects.empty() ? RECTL{} : rects.front();
  std::vector<Byte> bytes(sizeof h + rects.size() * sizeof(RECTL));
  std::memcpy(bytes.data(), &h, sizeof h);
  if (!rects.empty()) std::memcpy(bytes.data() + sizeof h, rects.data(), rects.size() * sizeof(RECTL));
  return bytes;
}

// Writes the records the sample holds, in this order:
// SETMAPMODE, SELECTOBJECT, RECTANGLE, EXTTEXTOUTW, POLYPOLYGON16, EXTSELECTCLIPRGN,
// STRETCHDIBITS, EXTCREATEFONTINDIRECTW (index 3), SELECTOBJECT (3).
inline void WriteSampleRecords(TEmfWriter& w) {
  w.AddValue(EMR_SETMAPMODE, MM_TEXT);
  w.AddValue(EMR_SELECTOBJECT, EmfStockObject(GRAY_BRUSH));
  EMRRECTANGLE rect{};
  rect.rclBox = {10, 10, 110, 60};
  w.Add(EMR_RECTANGLE, rect);
  w.IncludeBounds({10, 10, 109, 59});
  const std::int32_t dx[] = {7, 6, 3, 3, 7};
  w.ExtTextOutW({20, 70, 45, 85}, GM_COMPATIBLE, 0, 0, {20, 70}, 0, nullptr, u"Hello", dx);
  w.IncludeBounds({20, 70, 45, 85});
  const std::uint32_t counts[] = {3, 4};
  const POINTS pts[] = {{0, 0}, {10, 0}, {0, 10}, {20, 20}, {30, 20}, {30, 30}, {20, 30}};
  w.PolyPoly(EMR_POLYPOLYGON16, {0, 0, 30, 30}, counts, pts);
  w.ExtSelectClipRgn(RGN_COPY, RegionData({{0, 0, 200, 100}}));
  EMRSTRETCHDIBITS dib{};
  dib.rclBounds = {120, 10, 139, 29};
  dib.xDest = 120;
  dib.yDest = 10;
  dib.cxDest = 20;
  dib.cyDest = 20;
  dib.cxSrc = 2;
  dib.cySrc = 2;
  dib.dwRop = SRCCOPY;
  const std::vector<Byte> bmi = TinyDibHeader(2, 2);
  const Byte bits[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  w.StretchDIBits(dib, bmi, bits);
  w.IncludeBounds(dib.rclBounds);
  LOGFONTW font{};
  font.lfHeight = -16;
  font.lfWeight = FW_BOLD;
  std::memcpy(font.lfFaceName, u"Arial", 12);
  w.ExtCreateFontIndirectW(3, font);
  w.AddValue(EMR_SELECTOBJECT, 3);
}

// The bytes of a metafile held by a handle.
inline std::vector<Byte> EnhMetaFileBytes(HENHMETAFILE emf) {
  std::vector<Byte> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
  GetEnhMetaFileBits(emf, static_cast<std::uint32_t>(bytes.size()), bytes.data());
  return bytes;
}

inline std::vector<Byte> SampleMetafile(TEmfWriterOptions options = {}) {
  TEmfWriter w(std::move(options));
  WriteSampleRecords(w);
  return w.Close();
}

}  // namespace platform::emf_test
