// The RTF engine's pictures and drawing objects, as RTF strings.
#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/metafile/metafile_canvas.h"
#include "tests/export/formats/rtf_fixture.h"

namespace ox_test {
namespace {

// A green 24-bit picture.
std::unique_ptr<platform::TBitmap> Picture(Integer width, Integer height) {
  // The 24-bit format matters to the callers: the DIB test looks for it in the written header.
  // FillRect leaves out the right and bottom edges, so a rectangle from 0,0 to width,height covers
  // the whole bitmap.
  auto bitmap = std::make_unique<platform::TBitmap>();
  bitmap->SetPixelFormat(platform::pf24bit);
  bitmap->SetSize(width, height);
  bitmap->Canvas()->Brush().SetColor(0x00FF00);
  bitmap->Canvas()->FillRect(platform::TRect{0, 0, width, height});
  return bitmap;
}

TEST(RTFPictures, TheMetafileWrapperOfABitmap) {
  // Numbers are little-endian hex with the height before the width: 32006400 is 50 by 100, and it
  // comes up three times. The opening 010009000003921D0000 is looked for again in the next test,
  // which draws a picture of the same size, so the two strings change together.
  EXPECT_EQ(GetBitmapWMFHeader(15054, 100, 50),
            "010009000003921D00000000" "6E1D00000000"
            "050000000b0200000000050000000c0232006400"
            "05000000090200000000050000000102ffffff000400000007010300"
            "6E1D0000430f2000cc00000032006400000000003200640000000000\r\n");
}

TEST(RTFPictures, ABitmapPictureIsAWrappedDIBInAFrame) {
  RTFDocument doc;
  doc.engine.ImageSettings().SetOutputImageFormat(ifBMP);
  const auto bitmap = Picture(100, 50);
  // MakeRect takes left, top, right and bottom, so the frame is 100 by 50 pixels at 10,20. At 15
  // twips a pixel that is 1500 by 750 at 150,300.
  const std::string rtf = doc.Run(1, [&](Integer) { doc.engine.DrawImage(MakeRect(10, 20, 110, 70), *bitmap); });
  EXPECT_NE(rtf.find("{\\pard\\pvpg\\phpg\\absw1500\\absh750\\posx150\\posy300\\overlay\\cfpat1\\shading10000{\\pict\\wmetafile8\\picw1500\\pich750\\picwgoal1500\\pichgoal750"
                     "\\picscalex100\\picscaley100\\picbmp\\picbpp4 010009000003921D0000"),
            std::string::npos)
      << rtf.substr(0, 600);
  // The DIB's header (40 bytes, 100 x 50, 24 bits), then the end record.
  EXPECT_NE(rtf.find("\r\n28000000640000003200000001001800"), std::string::npos);
  // The hex must run straight into the brace that closes the picture; the paragraph end and the
  // frame's own brace follow.
  EXPECT_NE(rtf.find("030000000000}\\par}"), std::string::npos);
}

TEST(RTFPictures, BinaryDataOnlyForEncodedPictures) {
  RTFDocument doc;
  doc.engine.Preferences().GraphicDataInBinary = true;
  const auto bitmap = Picture(40, 30);
  const std::string rtf = doc.Run(1, [&](Integer) { doc.engine.DrawImage(MakeRect(0, 0, 40, 30), *bitmap); });
  // No output format is set on this document, so the expected \jpegblip also pins JPEG as the
  // default.
  const std::size_t bin = rtf.find("\\jpegblip\\picw600\\pich450\\picwgoal600\\pichgoal450\\picscalex100\\picscaley100\\picbmp\\picbpp4 \\bin");
  ASSERT_NE(bin, std::string::npos) << rtf.substr(0, 600);
  // After \bin come the byte count, one blank that ends the control word, and the raw data. The
  // blank is not part of the count, so the data starts at blank + 1.
  const std::size_t digits = rtf.find("\\bin", bin) + 4, blank = rtf.find(' ', digits);
  const std::size_t size = std::stoul(rtf.substr(digits, blank - digits));
  EXPECT_EQ(rtf.substr(blank + 1, 2), "\xFF\xD8");
  // The last two counted bytes are the JPEG end marker, and the six characters after them close
  // the picture, the paragraph and the frame. A count off by one shifts this window and fails the
  // test.
  EXPECT_EQ(rtf.substr(blank + 1 + size - 2, 2 + 6), "\xFF\xD9}\\par}");

  RTFDocument bmp;
  bmp.engine.Preferences().GraphicDataInBinary = true;
  bmp.engine.ImageSettings().SetOutputImageFormat(ifBMP);
  // With BMP output the same preference changes nothing: the wrapped DIB stays hex text.
  EXPECT_EQ(Count(bmp.Run(1, [&](Integer) { bmp.engine.DrawImage(MakeRect(0, 0, 40, 30), *bitmap); }), "\\bin"), 0u);
}

TEST(RTFPictures, SourceResolutionDeclaresTheSizeAndScales) {
  RTFDocument doc;
  doc.engine.ImageSettings().SetOutputImageFormat(ifPNG);
  doc.engine.ImageSettings().SourceDPI = 192;
  const auto bitmap = Picture(200, 100);
  const std::string rtf = doc.Run(1, [&](Integer) { doc.engine.DrawImage(MakeRect(0, 0, 200, 100), *bitmap); });
  // At 192 DPI, 200 pixels are 200 * 1440 / 192 = 1500 twips. The 200 percent scale brings that
  // back to 3000 twips, the 200 pixels of the rectangle at 15 twips each.
  EXPECT_NE(rtf.find("\\pngblip\\picw1500\\pich750\\picwgoal1500\\pichgoal750\\picscalex200\\picscaley200\\picbmp\\picbpp4 89504E47"), std::string::npos)
      << rtf.substr(0, 600);
}

TEST(RTFPictures, AMetafileCanBeOnePicture) {
  RTFDocument doc;
  doc.engine.Preferences().MetafileAsImage = true;
  platform::TMetafile metafile;
  metafile.SetSize(120, 80);
  {
    // The inner block destroys the canvas before PlayMetafile, so recording has ended when the
    // metafile is read.
    platform::TMetafileCanvas canvas(metafile);
    canvas.TextOut(10, 10, u"inside");
  }
  const std::string rtf = doc.Run(1, [&](Integer) { doc.engine.PlayMetafile(0, 0, metafile); });
  EXPECT_EQ(Count(rtf, "\\emfblip"), 1u);
  EXPECT_EQ(Count(rtf, "{\\pict"), 1u);
  // Finding the word as plain text would mean the metafile's text was also written as a text item
  // beside the picture.
  EXPECT_EQ(Count(rtf, "inside"), 0u);
}

TEST(RTFShapes, DrawingObjectsWithLineAndFill) {
  RTFDocument doc;
  const std::string rtf = doc.Run(1, [&](Integer) {
    doc.engine.Pen().SetColor(0x0000FF);
    doc.engine.Pen().SetStyle(platform::psDash);
    // Drawn towards the upper left on purpose: a line keeps its direction, so its sizes come out
    // negative, (50 - 100) * 15 = -750.
    doc.engine.Line(100, 100, 50, 50);
    doc.engine.Brush().SetColor(0x00FF00);
    doc.engine.Brush().SetStyle(platform::bsCross);
    doc.engine.Pen().SetStyle(platform::psSolid);
    // Points are written relative to the top left of their bounding box: 50,10 less the corner
    // 10,10 is 40,0, or 600,0 in twips, and 30,40 becomes 300,450.
    doc.engine.Polygon({{10, 10}, {50, 10}, {30, 40}}, true);
    doc.engine.Ellipse(0, 0, 20, 10, false);
    doc.engine.Pen().SetStyle(platform::psClear);
    doc.engine.Brush().SetStyle(platform::bsClear);
    doc.engine.Rectangle(1, 2, 30, 40, true);  // draws nothing: not written
    doc.engine.Pen().SetStyle(platform::psSolid);
    doc.engine.Rectangle(3, 4, 30, 40, true);  // an outline only: no fill words
  });
  // 15,30 is where the invisible rectangle at 1,2 would have been placed.
  EXPECT_EQ(Count(rtf, "\\dpx15\\dpy30"), 0u);
  // The outline on the rectangle's first and last pixels: 3 to 29 across, 4 to 39 down.
  EXPECT_NE(rtf.find("\\dprect\\dpx45\\dpy60\\dpxsize390\\dpysize525\\dplinesolid\\dplinecor255\\dplinecog0\\dplinecob0"
                     "\\dplinew15 }}"),
            std::string::npos);
  EXPECT_NE(rtf.find("{\\*\\do\\dobxpage\\dobypage\\dpline\\dpx1500\\dpy1500\\dpxsize-750\\dpysize-750\\dplinedash"
                     "\\dplinecor255\\dplinecog0\\dplinecob0\\dplinew15 }"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("{\\lang1024 {\\*\\do\\dobxpage\\dobypage\\dppolygon\\dppolycount3\\dpptx0\\dppty0\\dpptx600\\dppty0"
                     "\\dpptx300\\dppty450\\dpx150\\dpy150\\dpxsize600\\dpysize450\\dplinesolid"),
            std::string::npos)
      << rtf;
  // The brush colour goes into the background words, with white as the foreground of the cross
  // pattern.
  EXPECT_NE(rtf.find("\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255\\dpfillbgcr0\\dpfillbgcg255\\dpfillbgcb0\\dpfillpat18 }}"),
            std::string::npos);
  EXPECT_NE(rtf.find("\\dpellipse\\dpx0\\dpy0\\dpxsize300\\dpysize150\\dplinesolid"), std::string::npos);
}

}  // namespace
}  // namespace ox_test
