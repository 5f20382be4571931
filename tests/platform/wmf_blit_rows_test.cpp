// The rows a Windows metafile's bitmap records copy. The blits from a device context that holds
// the bitmap (META_BITBLT, META_STRETCHBLT, META_DIBBITBLT, META_DIBSTRETCHBLT) count the source
// rectangle's rows from the bitmap's top as it shows, however its rows are stored;
// META_STRETCHDIB and META_SETDIBTODEV count them as StretchDIBits and SetDIBitsToDevice do, from
// the bottom of a bottom-up bitmap. Played, converted to an enhanced metafile and played, and an
// enhanced metafile's blits converted to a Windows metafile and played, each copies the same row.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/wmf_from_emf.h"
#include "platform/metafile/wmf_player.h"
#include "platform/metafile/wmf_reader.h"
#include "platform/metafile/wmf_writer.h"
#include "tests/platform/pure_colours.h"

namespace platform {
namespace {

using test::kBlue;
using test::kRed;

// A 2 x 2 picture, red above blue, as a DIB of 24 bits stored in either row order.
std::vector<Byte> PackedDib(bool topDown) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 2;
  header.biHeight = topDown ? -2 : 2;
  header.biPlanes = 1;
  header.biBitCount = 24;
  std::vector<Byte> dib(reinterpret_cast<const Byte*>(&header), reinterpret_cast<const Byte*>(&header + 1));
  const std::vector<Byte> red{0, 0, 0xFF, 0, 0, 0xFF, 0, 0}, blue{0xFF, 0, 0, 0xFF, 0, 0, 0, 0};
  for (const std::vector<Byte>* row : topDown ? std::vector{&red, &blue} : std::vector{&blue, &red})
    dib.insert(dib.end(), row->begin(), row->end());
  return dib;
}

// The same picture as a device bitmap (a Bitmap16, rows stored from the top).
std::vector<Byte> Bitmap16() {
  TWmfParams p;
  p.Add(0).Add(2).Add(2).Add(6).Add(0x1801);  // type, width, height, bytes a row; 1 plane, 24 bits
  const Byte rows[] = {0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0, 0};
  p.Bytes(rows);
  return p.Data();
}

enum class TRecordKind { DibStretchBlt, DibBitBlt, StretchBlt, BitBlt, StretchDib, SetDibToDev };

// The record copying the rectangle of the picture's width and one row from (0, 0) onto (0, 0)
// at the same size, as a Windows metafile of a window of 2 x 1.
std::vector<Byte> OneRowMetafile(TRecordKind kind, bool topDown) {
  const std::vector<Byte> dib = kind == TRecordKind::StretchBlt || kind == TRecordKind::BitBlt ? Bitmap16()
                                                                                              : PackedDib(topDown);
  TWmfWriter w;
  TWmfParams window;
  window.Add(1).Add(2);
  w.Record(META_SETWINDOWEXT, window);
  TWmfParams p;
  switch (kind) {
    case TRecordKind::DibStretchBlt:
    case TRecordKind::StretchBlt:
      p.Add32(SRCCOPY).Add(1).Add(2).Add(0).Add(0).Add(1).Add(2).Add(0).Add(0).Bytes(dib);
      w.Record(kind == TRecordKind::StretchBlt ? META_STRETCHBLT : META_DIBSTRETCHBLT, p);
      break;
    case TRecordKind::DibBitBlt:
    case TRecordKind::BitBlt:
      p.Add32(SRCCOPY).Add(0).Add(0).Add(1).Add(2).Add(0).Add(0).Bytes(dib);
      w.Record(kind == TRecordKind::BitBlt ? META_BITBLT : META_DIBBITBLT, p);
      break;
    case TRecordKind::StretchDib:
      p.Add32(SRCCOPY).Add(DIB_RGB_COLORS).Add(1).Add(2).Add(0).Add(0).Add(1).Add(2).Add(0).Add(0).Bytes(dib);
      w.Record(META_STRETCHDIB, p);
      break;
    case TRecordKind::SetDibToDev:
      p.Add(DIB_RGB_COLORS).Add(2).Add(0).Add(0).Add(0).Add(1).Add(2).Add(0).Add(0).Bytes(dib);
      w.Record(META_SETDIBTODEV, p);
      break;
  }
  const std::vector<Byte> all = w.Finish(WMFPLACEABLEHEADER{});
  return std::vector<Byte>(all.begin() + sizeof(WMFPLACEABLEHEADER), all.end());
}

// The colour of the 2 x 1 picture's pixels played onto a white surface of 2 x 1, both the same
// (nothing when they differ).
std::optional<COLORREF> Played(const std::function<void(HDC)>& play) {
  HDC dc = CreateSurfaceDC(2, 1);
  const TRect all{0, 0, 2, 1};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  play(dc);
  const COLORREF left = GetPixel(dc, 0, 0), right = GetPixel(dc, 1, 0);
  DeleteDC(dc);
  if (left != right) return std::nullopt;
  return left;
}

std::optional<COLORREF> PlayedWmf(const std::vector<Byte>& wmf) {
  const TWmfReader reader(wmf);
  EXPECT_TRUE(reader.Ok());
  return Played([&](HDC dc) { EXPECT_TRUE(PlayWmfRecords(dc, reader, false)); });
}

std::optional<COLORREF> PlayedEmf(const std::vector<Byte>& emf) {
  const HENHMETAFILE handle = SetEnhMetaFileBits(static_cast<std::uint32_t>(emf.size()), emf.data());
  const std::optional<COLORREF> colour = Played([&](HDC dc) {
    const TRect rect{0, 0, 2, 1};
    EXPECT_TRUE(PlayEnhMetaFile(dc, handle, &rect));
  });
  DeleteEnhMetaFile(handle);
  return colour;
}

struct TRowCase {
  const char* name;
  TRecordKind kind;
  bool topDown;
  COLORREF copied;  // red: the upper row, blue: the lower one
};

const TRowCase kRowCases[] = {
    {"DIBSTRETCHBLT, bottom-up: rows from the top", TRecordKind::DibStretchBlt, false, kRed},
    {"DIBSTRETCHBLT, top-down", TRecordKind::DibStretchBlt, true, kRed},
    {"DIBBITBLT, bottom-up: rows from the top", TRecordKind::DibBitBlt, false, kRed},
    {"DIBBITBLT, top-down", TRecordKind::DibBitBlt, true, kRed},
    {"STRETCHBLT of a device bitmap", TRecordKind::StretchBlt, false, kRed},
    {"BITBLT of a device bitmap", TRecordKind::BitBlt, false, kRed},
    {"STRETCHDIB, bottom-up: rows from the bottom", TRecordKind::StretchDib, false, kBlue},
    {"STRETCHDIB, top-down: rows from the top", TRecordKind::StretchDib, true, kRed},
    {"SETDIBTODEV, bottom-up: rows from the bottom", TRecordKind::SetDibToDev, false, kBlue},
    {"SETDIBTODEV, top-down: rows from the top", TRecordKind::SetDibToDev, true, kRed},
};

TEST(WmfBlitRows, EachRecordCopiesTheRowsItCounts) {
  for (const TRowCase& c : kRowCases) {
    SCOPED_TRACE(c.name);
    const std::vector<Byte> wmf = OneRowMetafile(c.kind, c.topDown);
    EXPECT_EQ(PlayedWmf(wmf), c.copied) << "played";
    const std::optional<std::vector<Byte>> emf = WmfToEmf(wmf, METAFILEPICT{MM_ANISOTROPIC, 0, 0, 0});
    ASSERT_TRUE(emf);
    EXPECT_EQ(PlayedEmf(*emf), c.copied) << "converted to EMF";
  }
}

// The enhanced metafile's blits written as META_STRETCHDIB copy the rows they copied: those of
// the blits from a device context counted from the top, those of the DIB records from the bottom
// of a bottom-up bitmap.
TEST(WmfBlitRows, EnhancedBlitsWrittenAsWindowsRecordsCopyTheSameRows) {
  const std::vector<Byte> dib = PackedDib(false);
  const std::span<const Byte> info(dib.data(), sizeof(BITMAPINFOHEADER)), bits(dib.data() + info.size(), 16);
  const RECTL bounds{0, 0, 1, 0};
  struct TCase {
    const char* name;
    std::function<void(TEmfWriter&)> write;
    COLORREF copied;
  };
  const TCase cases[] = {
      {"STRETCHBLT",
       [&](TEmfWriter& w) {
         EMRSTRETCHBLT r{};
         r.rclBounds = bounds;
         r.cxDest = r.cxSrc = 2;
         r.cyDest = r.cySrc = 1;
         r.dwRop = SRCCOPY;
         r.xformSrc = XFORM{1, 0, 0, 1, 0, 0};
         w.StretchBlt(r, info, bits);
       },
       kRed},
      {"BITBLT",
       [&](TEmfWriter& w) {
         EMRBITBLT r{};
         r.rclBounds = bounds;
         r.cxDest = 2;
         r.cyDest = 1;
         r.dwRop = SRCCOPY;
         r.xformSrc = XFORM{1, 0, 0, 1, 0, 0};
         w.BitBlt(r, info, bits);
       },
       kRed},
      {"STRETCHDIBITS",
       [&](TEmfWriter& w) {
         EMRSTRETCHDIBITS r{};
         r.rclBounds = bounds;
         r.cxDest = r.cxSrc = 2;
         r.cyDest = r.cySrc = 1;
         r.dwRop = SRCCOPY;
         w.StretchDIBits(r, info, bits);
       },
       kBlue},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TEmfWriterOptions options;
    options.frame = RECTL{0, 0, EmfPixelsToHimetric(2), EmfPixelsToHimetric(1)};
    TEmfWriter w(options);
    c.write(w);
    const std::vector<Byte> emf = w.Close();
    EXPECT_EQ(PlayedEmf(emf), c.copied) << "the enhanced metafile";
    const std::optional<std::vector<Byte>> wmf = EmfToPlaceableWmf(emf, 96);
    ASSERT_TRUE(wmf);
    const std::optional<std::vector<Byte>> back =
        WmfToEmf(*wmf, METAFILEPICT{MM_ANISOTROPIC, EmfPixelsToHimetric(2), EmfPixelsToHimetric(1), 0});
    ASSERT_TRUE(back);
    EXPECT_EQ(PlayedEmf(*back), c.copied) << "written as a Windows metafile and read back";
  }
}

}  // namespace
}  // namespace platform
