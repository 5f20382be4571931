// Recorded, saved to a file through the metafile picture and loaded back: the metafile that
// comes back has the same records, byte for byte, as the one recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/pen_brush.h"
#include "platform/gdi/region.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/rtl/streams.h"
#include "tests/platform/emf_test_support.h"
#include "tests/platform/font_test_support.h"

namespace platform {
namespace {

using TRecords = std::vector<std::pair<std::uint32_t, std::vector<Byte>>>;

// Every record's type and bytes, each record checked.
TRecords Records(HENHMETAFILE emf) {
  // The records are copied out as values, so two lists can be compared whatever happens to the
  // metafiles they came from.
  const std::vector<Byte> bytes = emf_test::EnhMetaFileBytes(emf);
  TRecords records;
  TEmfReader reader(bytes);
  EXPECT_TRUE(reader.Ok()) << reader.Status().error;
  const TEmfStatus status = reader.ForEachRecord([&](const TEmfRecord& r) {
    records.emplace_back(r.type, std::vector<Byte>(r.data, r.data + r.size));
    return true;
  });
  EXPECT_TRUE(status.Ok()) << status.error;
  // The header's count includes the header itself and the end record.
  EXPECT_EQ(records.size(), reader.Header().nRecords);
  return records;
}

// Mapping, saved states, objects of each kind, shapes, a path, clipping, text with advances
// and a bitmap.
void DrawSamplePage(HDC dc) {
  // The mode must be set first, as the extents can only be chosen freely in this mode. Window 400
  // x 300 on viewport 200 x 150 halves everything: x from 10 to 100 lands on 5 to 50.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 400, 300, nullptr);
  SetViewportExtEx(dc, 200, 150, nullptr);
  const HPEN pen = CreatePen(PS_DASH, 1, 0x0000FF);
  const HBRUSH hatch = CreateHatchBrush(HS_CROSS, 0x008000), solid = CreateSolidBrush(0xFF8000);
  SelectObject(dc, pen);
  SelectObject(dc, hatch);
  Rectangle(dc, 10, 10, 100, 80);
  RoundRect(dc, 110, 10, 200, 80, 20, 20);
  SelectObject(dc, solid);
  Ellipse(dc, 210, 10, 300, 80);
  Pie(dc, 310, 10, 390, 80, 390, 45, 310, 45);
  const TPoint triangle[] = {{10, 100}, {100, 100}, {55, 180}};
  Polygon(dc, triangle, 3);
  const TPoint squares[] = {{110, 100}, {150, 100}, {150, 140}, {110, 140}, {160, 100}, {200, 100}, {200, 140}};
  // The counts divide the one point array: the first four points are the square, the other three a
  // triangle.
  const int counts[] = {4, 3};
  PolyPolygon(dc, squares, counts, 2);
  // A curve takes its start point and then three points per segment, so four points make one
  // segment.
  const TPoint curve[] = {{210, 180}, {240, 100}, {270, 100}, {300, 180}};
  PolyBezier(dc, curve, 4);
  Arc(dc, 310, 100, 390, 180, 390, 140, 310, 140);
  SaveDC(dc);
  IntersectClipRect(dc, 0, 190, 200, 290);
  // Between BeginPath and EndPath the lines build the path instead of being drawn. FillPath then
  // uses it up, inside the clip set above.
  BeginPath(dc);
  MoveToEx(dc, 20, 200, nullptr);
  LineTo(dc, 180, 200);
  LineTo(dc, 100, 280);
  CloseFigure(dc);
  EndPath(dc);
  FillPath(dc);
  RestoreDC(dc, -1);
  const HRGN region = CreateRectRgn(210, 190, 300, 230);
  SelectClipRgn(dc, region);
  FillRgn(dc, region, hatch);
  // A null region removes the clip, so the text and the bitmap below are not cut. The region
  // itself can still be deleted at the end, because selecting it as a clip uses a copy.
  SelectClipRgn(dc, 0);
  const HFONT font = CreateFontIndirectW(font_test::MakeLogFont(u"Liberation Serif", -24, FW_BOLD, true));
  SelectObject(dc, font);
  SetTextAlign(dc, TA_BASELINE | TA_CENTER);
  SetBkColor(dc, 0x00FFFF);
  SetTextColor(dc, 0x800080);
  const int dx[] = {15, 12, 12, 9, 15};
  const TRect box{300, 240, 390, 290};
  ExtTextOutW(dc, 345, 275, ETO_OPAQUE | ETO_CLIPPED, &box, u"Round", 5, dx);
  BITMAPINFOHEADER h{};
  // Two 24-bit pixels take 6 bytes, padded to 8, so two rows need 16. Without a colour table, the
  // bare header can stand in for a BITMAPINFO.
  h.biWidth = 2;
  h.biHeight = 2;
  h.biBitCount = 24;
  h.biSizeImage = 16;
  const Byte bits[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  StretchDIBits(dc, 210, 240, 80, 50, 0, 0, 2, 2, bits, reinterpret_cast<const BITMAPINFO*>(&h), DIB_RGB_COLORS,
                SRCCOPY);
  // The context is still open, as Record closes it only after this function returns. Stock objects
  // therefore replace the page's own before those are deleted.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(hatch), HGDIOBJ(solid), HGDIOBJ(region), HGDIOBJ(font)}) DeleteObject(o);
}

void Nothing(HDC) {}

// The frame is in hundredths of a millimetre. The returned handle belongs to the caller; the test
// below gives it to a TMetafile.
HENHMETAFILE Record(void (*draw)(HDC), const TRect& frame) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, u"zentrova\0round trip\0\0");
  draw(dc);
  return CloseEnhMetaFile(dc);
}

class EmfRoundTrip : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so no file is left behind. The process id in the name keeps
  // test runs at the same time apart.
  void TearDown() override { std::remove(path_.c_str()); }
  const std::string path_ = ::testing::TempDir() + "zt-emf-round-trip-" + std::to_string(getpid()) + ".emf";
};

// Two metafiles, one after the other in one file: each loads back with its own records, and
// loading leaves the stream right after the metafile it read.
TEST_F(EmfRoundTrip, RecordsComeBackByteForByte) {
  // 5292 x 3969 is 52.92 x 39.69 mm, which is 200 x 150 pixels at 96 dots per inch, the size of
  // the sample page's viewport.
  const TRect pageFrame{0, 0, 5292, 3969}, emptyFrame{0, 0, 1000, 500};
  TMetafile page, empty;
  page.SetHandle(Record(DrawSamplePage, pageFrame));
  empty.SetHandle(Record(Nothing, emptyFrame));
  const TRecords pageRecords = Records(page.Handle()), emptyRecords = Records(empty.Handle());

  // Comparing records proves little about kinds that were never recorded, so the page must first
  // be shown to contain each type listed.
  std::set<std::uint32_t> types;
  for (const auto& r : pageRecords) types.insert(r.first);
  for (std::uint32_t t : {EMR_SETMAPMODE, EMR_CREATEPEN, EMR_CREATEBRUSHINDIRECT, EMR_EXTCREATEFONTINDIRECTW,
                          EMR_ROUNDRECT, EMR_PIE, EMR_POLYGON16, EMR_POLYPOLYGON16, EMR_POLYBEZIER16, EMR_ARC,
                          EMR_SAVEDC, EMR_INTERSECTCLIPRECT, EMR_BEGINPATH, EMR_FILLPATH, EMR_RESTOREDC,
                          EMR_EXTSELECTCLIPRGN, EMR_FILLRGN, EMR_EXTTEXTOUTW, EMR_STRETCHDIBITS})
    EXPECT_TRUE(types.count(t)) << "record type " << t << " was not recorded";
  ASSERT_EQ(emptyRecords.size(), 2u);  // header and EOF

  {
    // The inner block closes the file before it is opened again for reading.
    TFileStream out(path_, fmCreate);
    page.SaveToStream(out);
    empty.SaveToStream(out);
  }
  TFileStream in(path_, fmOpenRead);
  TMetafile pageBack, emptyBack;
  pageBack.LoadFromStream(in);
  const Int64 afterPage = in.Position();
  emptyBack.LoadFromStream(in);
  // Loading must take exactly the metafile's own size. A byte more or less and the second load
  // would start in the wrong place.
  EXPECT_EQ(afterPage, static_cast<Int64>(GetEnhMetaFileBits(page.Handle(), 0, nullptr)));
  EXPECT_EQ(in.Position(), in.Size());

  EXPECT_TRUE(pageBack.Enhanced());
  EXPECT_EQ(pageBack.MMWidth(), pageFrame.right);
  EXPECT_EQ(pageBack.MMHeight(), pageFrame.bottom);
  EXPECT_EQ(emptyBack.MMWidth(), emptyFrame.right);
  // The length is given because the text contains nulls and would otherwise end at the first: 8 +
  // 1 + 10 + 2 = 21.
  EXPECT_EQ(pageBack.EnhMetaFile()->Description(), std::u16string(u"zentrova\0round trip\0\0", 21));
  const TRecords pageLoaded = Records(pageBack.Handle()), emptyLoaded = Records(emptyBack.Handle());
  // The loop indexes both lists by the same number, so a different length must stop the test here.
  ASSERT_EQ(pageLoaded.size(), pageRecords.size());
  for (std::size_t i = 0; i < pageRecords.size(); ++i) {
    EXPECT_EQ(pageLoaded[i].first, pageRecords[i].first) << "record " << i;
    EXPECT_EQ(pageLoaded[i].second, pageRecords[i].second) << "record " << i << ", type " << pageRecords[i].first;
  }
  EXPECT_EQ(emptyLoaded, emptyRecords);
}

}  // namespace
}  // namespace platform
