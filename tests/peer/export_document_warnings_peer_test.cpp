// export_document tells its user what the engine had to leave out of the pages: Greek letters
// that the plain-text engine's code page (1252 in the C locale) lacks are written as "?", and it
// says so, naming the first of them and their page; a bitmap that cannot be read is left out of a metafile picture when the picture is
// drawn into the page, and it says so too, while the rest of the picture and of the page is
// exported; a Lotus worksheet, which holds 8192 rows, keeps the rows of a longer document that
// fit and says from which page on the rest was left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/png_image.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/peer/yellow_paragraph_picture.h"
#include "tests/support/short_bitmap_metafile.h"

namespace ox_test {
namespace {

TEST(ExportDocumentWarningsPeer, TheUserIsToldWhatWasLeftOut) {
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("greek.rtf"), "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\pard\\f0 Greek "
                                              "\\u922?\\u945?\\u955?\\u951? end.\\par}");
  // Run in the C locale, whose code page is 1252 (a Greek user's would hold the letters).
  const peer::ToolResult run =
      peer::RunTool({"env", "LC_ALL=C", peer::ExportDocumentProgram(), dir.File("greek.rtf"), dir.File("greek.txt")});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(peer::ReadWholeFile(dir.File("greek.txt")).find("Greek ???? end."), std::string::npos);
  EXPECT_NE(run.errors.find("warning: 4 characters that code page 1252 lacks were written as \"?\": U+039A \"\u039A\", "
                            "U+03B1 \"\u03B1\", U+03BB \"\u03BB\" on page 1 and more\n"),
            std::string::npos)
      << run.errors;
}

TEST(ExportDocumentWarningsPeer, APictureTheMetafileDrawingDroppedIsReported) {
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("picture.rtf"),
                       "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 Before the picture "
                       "{\\pict\\emfblip\\picwgoal900\\pichgoal450\n" +
                           peer::yellow_paragraph::Hex(zt_test::MetafileWithShortBitmap()) + "} after the picture.\\par}");
  const peer::ToolResult run =
      peer::RunTool({peer::ExportDocumentProgram(), dir.File("picture.rtf"), dir.File("picture.pdf")});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("warning: A picture was left out of a page: Bitmap image of 3 x 3 pixels needs 33 bytes "
                            "of data and has 6\n"),
            std::string::npos)
      << run.errors;
  // The rest of the page is there, the picture's grey square with it.
  const std::string text = peer::PageText(dir.File("picture.pdf"), 1);
  EXPECT_NE(text.find("Before the picture"), std::string::npos) << text;
  EXPECT_NE(text.find("after the picture."), std::string::npos) << text;
  const std::unique_ptr<platform::TPngImage> page = peer::RenderPage(dir.File("picture.pdf"), 1, 96, dir.File("page"));
  const platform::TPixelSurface& pixels = page->Surface();
  int grey = 0;
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) grey += (pixels.GetPixel(x, y) & 0xFFFFFF) == 0x808080;
  EXPECT_GT(grey, 200);  // about 20 x 20 pixels, less its outline
}


TEST(ExportDocumentWarningsPeer, RowsBeyondALotusWorksheetAreReported) {
  peer::TempDir dir;
  // 9000 one-line paragraphs: a row each, over some 180 pages.
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\n";
  for (int line = 1; line <= 9000; ++line) rtf += "\\pard Line " + std::to_string(line) + "\\par\n";
  peer::WriteWholeFile(dir.File("long.rtf"), rtf + "}");
  const peer::ToolResult run =
      peer::RunTool({peer::ExportDocumentProgram(), dir.File("long.rtf"), dir.File("long.WK1")});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string warning = "warning: The WK1 file holds 8192 rows: the cells from page ";
  const std::size_t at = run.errors.find(warning);
  ASSERT_NE(at, std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(" on were left out\n", at), std::string::npos) << run.errors;
  // Said once, and the file holds the document's start.
  EXPECT_EQ(run.errors.find(warning, at + 1), std::string::npos) << run.errors;
  EXPECT_NE(peer::ReadWholeFile(dir.File("long.WK1")).find("Line 1"), std::string::npos);
}

}  // namespace
}  // namespace ox_test
