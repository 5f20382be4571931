// RTF pictures whose bytes are not of the kind their keyword names (report writers and converters
// write such files: PNG bytes under \jpegblip, GIF and JPEG bytes under \pngblip) exported by
// export_document and printed by print_document as a user runs them: pdfimages finds each
// picture in the exported PDF and the printed page shows each one's colour. Bytes that no reader
// takes leave the invalid picture in their place, and both programs say so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/interchange/rtf_import_support.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/page_ink.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using zt::import_test::Gif;
using zt::import_test::Hex;
using zt::import_test::Jpeg;
using zt::import_test::Png;

std::string Picture(const char* keyword, const std::string& bytes) {
  return std::string("{\\pict") + keyword + "\\picwgoal1500\\pichgoal750 " + Hex(bytes) + "}\\par ";
}

// The pictures, each of its own size and colour (0x00BBGGRR).
const std::string kMislabelled = "{\\rtf1\\ansi before\\par " + Picture("\\jpegblip", Png(40, 20, 0x0000FF)) +
                                 Picture("\\pngblip", Gif(30, 20, 0xFF0000)) +
                                 Picture("\\pngblip", Jpeg(24, 16, 0x00FF00)) + "after\\par}";
const std::string kUnreadable = "{\\rtf1\\ansi before\\par " + Picture("\\pngblip", "GIF89a but nothing more") + "after\\par}";

class MislabelledPicturesPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
    ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  }

  // Runs `program` on the RTF; its standard error.
  std::string Run(const std::string& program, const std::string& rtf, const std::string& output) {
    const std::string input = dir_.File("pictures.rtf");
    peer::WriteWholeFile(input, rtf);
    const peer::ToolResult run = peer::RunTool({program, input, output});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return run.errors;
  }

  // pdfimages' list of the PDF's pictures: "WIDTHxHEIGHT" each.
  static std::vector<std::string> PdfPictures(const std::string& pdf) {
    const peer::ToolResult list = peer::RunTool({"/usr/bin/pdfimages", "-list", pdf});
    EXPECT_TRUE(list.started) << "pdfimages did not run; scripts/setup_tests installs poppler-utils";
    EXPECT_EQ(list.exitCode, 0) << list.errors;
    std::vector<std::string> sizes;
    std::istringstream lines(list.output);
    const std::regex image("^\\s*\\d+\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)\\s");
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_search(line, m, image)) sizes.push_back(m[1].str() + "x" + m[2].str());
    }
    return sizes;
  }

  // Whether the printed page shows a patch of that colour (0x00BBGGRR, within a JPEG's error).
  static bool PrintedPageShows(const platform::TPixelSurface& page, std::uint32_t colour) {
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    const int bytes = page.BitCount() / 8;
    int found = 0;
    for (int y = 0; y < page.Height(); ++y)
      for (int x = 0; x < page.Width(); ++x) {
        const platform::Byte* p = page.ScanLine(y) + x * bytes;
        if (std::abs(p[2] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[0] - b) < 40) ++found;
      }
    return found >= 50;
  }
  platform::TPixelSurface PrintedPage(const std::string& rtf) {
    const std::string pdf = dir_.File("printed.pdf");
    Run(peer::PrintDocumentProgram(), rtf, pdf);
    const peer::ToolResult render =
        peer::RunTool({"/usr/bin/pdftoppm", "-r", "50", "-png", "-singlefile", pdf, dir_.File("printed")});
    EXPECT_EQ(render.exitCode, 0) << render.errors;
    return peer::PngPixels(dir_.File("printed.png"));
  }

  peer::TempDir dir_;
};

TEST_F(MislabelledPicturesPeer, EachPictureIsInTheExportedPdf) {
  const std::string pdf = dir_.File("pictures.pdf");
  const std::string errors = Run(peer::ExportDocumentProgram(), kMislabelled, pdf);
  EXPECT_EQ(PdfPictures(pdf), (std::vector<std::string>{"40x20", "30x20", "24x16"}));
  EXPECT_EQ(errors.find("warning:"), std::string::npos) << errors;
}

TEST_F(MislabelledPicturesPeer, EachPictureIsOnThePrintedPage) {
  const platform::TPixelSurface page = PrintedPage(kMislabelled);
  EXPECT_TRUE(PrintedPageShows(page, 0x0000FF)) << "the PNG under \\jpegblip";
  EXPECT_TRUE(PrintedPageShows(page, 0xFF0000)) << "the GIF under \\pngblip";
  EXPECT_TRUE(PrintedPageShows(page, 0x00FF00)) << "the JPEG under \\pngblip";
}

// The invalid picture (a red cross in a red frame) keeps the place of what could not be read,
// and the user is told.
TEST_F(MislabelledPicturesPeer, BytesNoReaderTakesLeaveTheInvalidPictureAndAWarning) {
  const std::string pdf = dir_.File("unreadable.pdf");
  const std::string exported = Run(peer::ExportDocumentProgram(), kUnreadable, pdf);
  EXPECT_NE(exported.find("warning: reading the document: GIF image is not valid\n"), std::string::npos) << exported;
  EXPECT_EQ(PdfPictures(pdf), (std::vector<std::string>{"16x16"}));
  const std::string printed = Run(peer::PrintDocumentProgram(), kUnreadable, dir_.File("printed.pdf"));
  EXPECT_NE(printed.find("warning: reading the document: GIF image is not valid\n"), std::string::npos) << printed;
  EXPECT_TRUE(PrintedPageShows(PrintedPage(kUnreadable), 0x0000FF)) << "the invalid picture's red";
}

}  // namespace
}  // namespace ox_test
