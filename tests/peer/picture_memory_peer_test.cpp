// Small hostile documents whose pictures claim far more pixels than their bytes hold, exported by
// export_document through every engine and printed by print_document as a user runs them: a
// truncated JPEG whose frame claims 11000 x 11000, ten of them, a progressive JPEG claiming
// 8000 x 8000, and forty 4000 x 4000 PNG pictures (2.5 GB of pixels in some 160 KB of RTF). Each
// run stays within a peak memory a desktop affords (the program's own getrusage report), and the
// pictures are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/page_ink.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

// What a run may take at its peak. The program with a page and its page images takes some 150
// MiB; a progressive JPEG holds the coefficients of its whole frame while it decodes (some 200 MiB
// for 8000 x 8000); a picture decoded as large as its header claims takes gigabytes.
constexpr double kPeakMiB = 600;

// A 16 x 16 red JPEG whose frame header claims `width` x `height`; `cut` bytes are left off the
// end of its data.
std::string ClaimingJpeg(int width, int height, bool progressive, std::size_t cut) {
  platform::TBitmap pixels;
  pixels.SetPixelFormat(platform::pf24bit);
  pixels.SetSize(16, 16);
  pixels.Canvas()->Brush().SetColor(0x0000FF);
  pixels.Canvas()->FillRect(platform::TRect{0, 0, 16, 16});
  platform::TJPEGImage jpeg;
  jpeg.Assign(pixels);
  jpeg.SetProgressiveEncoding(progressive);
  jpeg.Compress();
  std::string data = jpeg.Data();
  for (std::size_t i = 2; i + 9 < data.size();) {
    const auto marker = static_cast<unsigned char>(data[i + 1]);
    const std::size_t length = static_cast<unsigned char>(data[i + 2]) * 256u + static_cast<unsigned char>(data[i + 3]);
    if (marker == 0xC0 || marker == 0xC2) {
      data[i + 5] = static_cast<char>(height >> 8);
      data[i + 6] = static_cast<char>(height & 0xFF);
      data[i + 7] = static_cast<char>(width >> 8);
      data[i + 8] = static_cast<char>(width & 0xFF);
      break;
    }
    i += 2 + length;
  }
  data.resize(data.size() - cut);
  return data;
}

std::string Document(const std::string& picture, int count) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Before the pictures\\par ";
  const std::string group = "{\\pict\\" + picture + "}\\par ";
  for (int i = 0; i < count; ++i) rtf += group;
  return rtf + "After the pictures\\par}";
}

struct TDocumentCase {
  const char* name;
  std::string rtf;
};

const std::vector<TDocumentCase>& Documents() {
  static const std::vector<TDocumentCase> documents = [] {
    const std::string truncated = "jpegblip " + zt::import_test::Hex(ClaimingJpeg(11000, 11000, false, 6));
    return std::vector<TDocumentCase>{
        {"TruncatedJpeg", Document(truncated, 1)},
        {"TenTruncatedJpegs", Document(truncated, 10)},
        {"ProgressiveJpeg", Document("jpegblip " + zt::import_test::Hex(ClaimingJpeg(8000, 8000, true, 0)), 1)},
        {"FortyLargePngs", Document("pngblip " + zt::import_test::Hex(zt::import_test::Png(4000, 4000, 0x0000FF)), 40)},
    };
  }();
  return documents;
}

struct TEngineCase {
  const char* name;
  int filter;  // in the save filter
  const char* extension;
};

const TEngineCase kEngines[] = {
    {"PDF", 1, "pdf"},    {"RTF", 2, "rtf"},  {"HTML", 3, "htm"},  {"XHTML", 4, "htm"},  {"SVG", 5, "svg"},
    {"Text", 6, "txt"},   {"XLS", 7, "xls"}, {"PNG", 12, "png"},  {"TIFF", 13, "tif"},  {"BMP", 14, "bmp"},
    {"JPEG", 15, "jpg"},  {"EMF", 16, "emf"}, {"WMF", 17, "wmf"},  {"GIF", 18, "gif"},
};

// The "peak memory: N MiB" the program reports (its getrusage maximum resident size).
double ReportedPeakMiB(const std::string& errors) {
  std::smatch m;
  if (!std::regex_search(errors, m, std::regex("(^|\\n)peak memory: ([0-9.]+) MiB"))) return -1;
  return std::stod(m[2].str());
}

// Counts the pixels of a page image that are not paper: a picture whose data ends early is drawn
// in the grey its missing blocks decode to.
int InkedPixels(const platform::TPixelSurface& page) {
  if (page.BitCount() != 24 && page.BitCount() != 32) return 0;
  const int bytes = page.BitCount() / 8;
  int inked = 0;
  for (int y = 0; y < page.Height(); ++y)
    for (int x = 0; x < page.Width(); ++x) {
      const platform::Byte* p = page.ScanLine(y) + x * bytes;
      inked += p[0] < 200 || p[1] < 200 || p[2] < 200;
    }
  return inked;
}

class PictureMemoryPeer : public ::testing::TestWithParam<TDocumentCase> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
    input_ = dir_.File("hostile.rtf");
    peer::WriteWholeFile(input_, GetParam().rtf);
  }

  peer::TempDir dir_;
  std::string input_;
};

TEST_P(PictureMemoryPeer, EveryEngineExportsWithinTheBound) {
  for (const TEngineCase& engine : kEngines) {
    const std::string output = dir_.File(std::string(engine.name) + "." + engine.extension);
    const peer::ToolResult run =
        peer::RunTool({peer::ExportDocumentProgram(), "--filter", std::to_string(engine.filter), input_, output});
    EXPECT_EQ(run.exitCode, 0) << engine.name << ": " << run.errors;
    const double peak = ReportedPeakMiB(run.errors);
    EXPECT_GT(peak, 0) << engine.name << ": " << run.errors;
    EXPECT_LT(peak, kPeakMiB) << engine.name;
  }
  // The picture is drawn: it covers most of the PNG export's second page.
  const platform::TPixelSurface page = peer::PngPixels(dir_.File("PNG2.png"));
  EXPECT_GT(InkedPixels(page), page.Width() * page.Height() / 2);
}

class PictureMemoryPrintPeer : public PictureMemoryPeer {};

TEST_P(PictureMemoryPrintPeer, PrintingStaysWithinTheBound) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  const peer::ToolResult run = peer::RunTool({peer::PrintDocumentProgram(), input_, dir_.File("printed.pdf")});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const double peak = ReportedPeakMiB(run.errors);
  EXPECT_GT(peak, 0) << run.errors;
  EXPECT_LT(peak, kPeakMiB);
  EXPECT_NE(peer::PageText(dir_.File("printed.pdf"), 1).find("Before the pictures"), std::string::npos);
}

std::string CaseName(const ::testing::TestParamInfo<TDocumentCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Documents, PictureMemoryPeer, ::testing::ValuesIn(Documents()), CaseName);
INSTANTIATE_TEST_SUITE_P(Documents, PictureMemoryPrintPeer, ::testing::ValuesIn(Documents()), CaseName);

}  // namespace
}  // namespace ox_test
