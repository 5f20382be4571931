// export_document tells its user what the engine had to leave out of the pages: Greek letters
// that the plain-text engine's code page (1252 in the C locale) lacks are written as "?", and it
// says so; a bitmap that cannot be read is left out of a metafile picture when the picture is
// drawn into the page, and it says so too, while the rest of the picture and of the page is
// exported.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/metafile/emf_writer.h"
#include "platform/graphics/png_image.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/peer/yellow_paragraph_picture.h"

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
  EXPECT_NE(run.errors.find("warning: 4 characters that code page 1252 lacks were written as \"?\"\n"), std::string::npos)
      << run.errors;
}

// An enhanced metafile that draws a 3 x 3 bitmap of 24 bits whose bits stop after 6 of their 36
// bytes, then a grey square.
std::string MetafileWithShortBitmap() {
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

TEST(ExportDocumentWarningsPeer, APictureTheMetafileDrawingDroppedIsReported) {
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("picture.rtf"),
                       "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 Before the picture "
                       "{\\pict\\emfblip\\picwgoal900\\pichgoal450\n" +
                           peer::yellow_paragraph::Hex(MetafileWithShortBitmap()) + "} after the picture.\\par}");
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

}  // namespace
}  // namespace ox_test
