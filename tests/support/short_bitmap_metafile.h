// An enhanced metafile whose bitmap cannot be drawn: the export leaves the bitmap out of the
// page, draws the rest and warns. Tests that follow the warning to the user share it.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/metafile/emf_writer.h"

namespace zt_test {

// Draws a 3 x 3 bitmap of 24 bits whose bits stop after 6 of their 36 bytes, then a grey square.
inline std::string MetafileWithShortBitmap() {
  using namespace platform;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 3;
  header.biHeight = 3;
  header.biPlanes = 1;
  header.biBitCount = 24;
  std::vector<Byte> info(sizeof header);
  std::memcpy(info.data(), &header, sizeof header);
  const std::vector<Byte> bits(6, 0x80);
  TEmfWriter writer;
  EMRSTRETCHDIBITS blit{};
  blit.rclBounds = {0, 0, 29, 29};
  blit.cxDest = blit.cyDest = 30;
  blit.cxSrc = blit.cySrc = 3;
  blit.dwRop = SRCCOPY;
  writer.StretchDIBits(blit, info, bits);
  writer.AddValue(EMR_SELECTOBJECT, EmfStockObject(GRAY_BRUSH));
  EMRRECTANGLE box{};
  box.rclBox = {40, 0, 60, 20};
  writer.Add(EMR_RECTANGLE, box);
  writer.IncludeBounds({0, 0, 59, 29});
  const std::vector<Byte> bytes = writer.Close();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace zt_test
