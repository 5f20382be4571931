// Metafiles recorded through the metafile context, written to a file by CloseEnhMetaFile and
// read by outside programs: libuemf's record checks and emf2svg-conv.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/pen_brush.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "tests/peer/emf_playback_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace platform {
namespace {

// Records a small page into `path`; the number of records.
std::uint32_t RecordPage(const std::string& path) {
  const std::u16string name = emf_peer::WideFileName(path);
  // The frame includes its right and bottom edges, hence one unit less than the full width and
  // height.
  const TRect frame{0, 0, EmfPixelsToHimetric(400) - 1, EmfPixelsToHimetric(300) - 1};
  HDC dc = CreateEnhMetaFileW(nullptr, name.c_str(), &frame, u"zentrova\0recorder\0\0");
  SetMapMode(dc, MM_TEXT);
  LOGFONTW lf{};
  lf.lfHeight = -20;
  lf.lfWeight = FW_NORMAL;
  // 15 letters and the closing zero, two bytes each.
  std::memcpy(lf.lfFaceName, u"Liberation Sans", 16 * sizeof(char16_t));
  const HFONT font = CreateFontIndirectW(lf);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, 0x0000FF);
  SetTextCharacterExtra(dc, 1);
  // Without an array of advances, the spacing comes from the font and the extra unit set above.
  ExtTextOutW(dc, 20, 20, 0, nullptr, u"Recorded", 8, nullptr);
  const HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, 0x008000);
  SelectObject(dc, hatch);
  Rectangle(dc, 20, 80, 200, 160);
  const TPoint line[] = {{220, 80}, {380, 120}, {240, 200}};
  Polyline(dc, line, 3);
  const TRect bar{20, 60, 140, 62};
  FillRect(dc, &bar, hatch);
  BITMAPINFOHEADER h{};
  h.biWidth = 2;
  h.biHeight = 2;
  h.biBitCount = 24;
  // A row of two 24-bit pixels takes 6 bytes, padded to 8 since rows end on a four-byte boundary;
  // two rows make 16.
  h.biSizeImage = 16;
  std::vector<Byte> bits(16, 0x80);
  // A 24-bit bitmap has no colour table, so the header alone can stand in for the BITMAPINFO.
  StretchDIBits(dc, 250, 220, 40, 40, 0, 0, 2, 2, bits.data(), reinterpret_cast<const BITMAPINFO*>(&h),
                DIB_RGB_COLORS, SRCCOPY);
  // A brush must not be deleted while a context holds it, so a stock brush takes the hatch's place
  // first.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  const HENHMETAFILE mf = CloseEnhMetaFile(dc);
  DeleteObject(font);
  DeleteObject(hatch);
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(mf, sizeof header, &header);
  // This frees the handle only; the file on disk stays, and the tests read it after this function
  // returns.
  DeleteEnhMetaFile(mf);
  return header.nRecords;
}

TEST(EmfRecorderPeer, LibuemfAcceptsEveryRecord) {
  ASSERT_FALSE(zt::source_paths::UemfCheck().empty()) << "uemf_check was not built; scripts/setup installs libuemf-dev";
  peer::TempDir dir;
  const std::uint32_t records = RecordPage(dir.File("page.emf"));
  // A metafile has a header and an end record even when nothing is drawn, so only a count above 2
  // shows that the calls were recorded.
  ASSERT_GT(records, 2u);
  peer::ToolResult r = peer::RunTool({zt::source_paths::UemfCheck(), dir.File("page.emf")});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
  // The checker counts the records by walking the file, so this also holds the header's own count
  // to what the file contains.
  EXPECT_EQ(r.output, std::to_string(records) + " records safe\n");
}

TEST(EmfRecorderPeer, Emf2SvgShowsTheRecordedText) {
  peer::TempDir dir;
  RecordPage(dir.File("page.emf"));
  peer::ToolResult r =
      peer::RunTool({"/usr/bin/emf2svg-conv", "-i", dir.File("page.emf"), "-o", dir.File("page.svg")});
  ASSERT_TRUE(r.started) << "emf2svg-conv did not run; scripts/setup installs emf2svg";
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  const std::string svg = peer::ReadWholeFile(dir.File("page.svg"));
  // The text and the font's name are looked for separately: a converter could keep one and lose
  // the other.
  EXPECT_NE(svg.find("Recorded"), std::string::npos) << svg;
  EXPECT_NE(svg.find("Liberation Sans"), std::string::npos) << svg;
  peer::ToolResult lint = peer::RunTool({"/usr/bin/xmllint", "--noout", dir.File("page.svg")});
  ASSERT_TRUE(lint.started) << "xmllint did not run; scripts/setup installs libxml2-utils";
  EXPECT_EQ(lint.exitCode, 0) << lint.errors;
}

}  // namespace
}  // namespace platform
