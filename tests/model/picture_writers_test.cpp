// RTF picture groups and HTML picture files and attributes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/zt_lists.h"
#include "foundation/ztf/ztf_hex.h"
#include "model/items/picture_writers.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/png_image.h"
#include "tests/model/picture_test_support.h"

namespace zt {
namespace {

using picture_test::MakeBitmap;
using picture_test::MakeMetafile;

// Checks the exact text that the picture writers produce for RTF and HTML. The RTF tests write a
// picture into a string stream and compare the keywords at its head, then often the body, with the
// bytes the picture saves for itself. The HTML tests write real files into a temporary folder made
// for each test and load them back to check their size. Sizes assume 96 pixels per inch, so one
// pixel is 15 twips.
std::string Rtf(platform::TGraphic* g, TZTRTFOptions options, TZTStyleLength w = 0, TZTStyleLength h = 0,
                TZTStyle* style = nullptr, TZTPictureAnimator* animator = nullptr) {
  platform::TStringStream s;
  SaveGraphicToRTF(s, style, g, w, h, options, animator);
  return s.DataString();
}

// Gives the reference for body checks. For a bitmap the first 14 bytes are the file header, which
// RTF leaves out, hence the substr(14) in the tests.
std::string SavedBytes(const platform::TGraphic& g) {
  platform::TStringStream s;
  g.SaveToStream(s);
  return s.DataString();
}

// Joins the options into one bit mask; an empty list gives 0.
TZTRTFOptions Opt(std::initializer_list<TZTRTFOption> list) {
  TZTRTFOptions o = 0;
  for (TZTRTFOption v : list) o |= ZTRTFOptionBit(v);
  return o;
}

// Width 20 for 10 pixels is 200 per cent, and height 0 means no vertical scale word. The goal is
// 10 * 15 = 150 twips, and a row of 10 * 3 = 30 bytes is padded to 32.
TEST(RTFPictureWriter, BitmapScaleGoalAndBodyWithoutFileHeader) {
  auto bmp = MakeBitmap(10, 10, platform::clRed);
  const std::string rtf = Rtf(bmp.get(), 0, 20, 0);
  const std::string bytes = SavedBytes(*bmp);
  const std::string expectedHead = "{\\pict\\picscalex200\\picwgoal150\\pichgoal150\\dibitmap0\\wbmwidthbytes32"
                                   "\\picw10\\pich10 ";
  ASSERT_EQ(rtf.substr(0, expectedHead.size()), expectedHead);
  EXPECT_EQ(rtf.substr(expectedHead.size()), ZTFStringToHex(bytes.substr(14)) + "}");
}

// 1 of 1000 pixels is 0.1 per cent, which would round to 0 and leave the picture without width.
TEST(RTFPictureWriter, ScaleThatRoundsToZeroBecomesOne) {
  auto bmp = MakeBitmap(1000, 1, platform::clRed);
  const std::string rtf = Rtf(bmp.get(), 0, 1, 0);
  EXPECT_NE(rtf.find("\\picscalex1\\picwgoal"), std::string::npos) << rtf.substr(0, 60);
}

// With no style the sizes count as pixels, so 300 would be 3000 per cent here. The 21 characters
// compared run into the next keyword, so a longer number starting with 200 fails too.
TEST(RTFPictureWriter, ScaleUsesStyleUnits) {
  TZTStyle style;
  style.SetUnits(ztstuTwips);
  auto bmp = MakeBitmap(10, 10, platform::clRed);
  // 300 twips shown for 10 pixels (150 twips) is 200 per cent.
  EXPECT_EQ(Rtf(bmp.get(), 0, 0, 300, &style).substr(0, 21), "{\\pict\\picscaley200\\p");
}

TEST(RTFPictureWriter, OneRowBitmapStillGetsItsPaddedRowBytes) {
  auto bmp = MakeBitmap(5, 1, platform::clRed);  // 15 bytes padded to 16
  EXPECT_NE(Rtf(bmp.get(), 0).find("\\wbmwidthbytes16\\picw5\\pich1 "), std::string::npos);
}

// The number after \bin must be the exact byte count, because a reader takes that many raw bytes,
// braces included. The binary data has its own group inside the \pict group, hence the two closing
// braces.
TEST(RTFPictureWriter, BinaryBodyIsTheStreamAfterItsHeader) {
  auto bmp = MakeBitmap(4, 3, platform::clBlue);
  const std::string bytes = SavedBytes(*bmp);
  const std::string rtf = Rtf(bmp.get(), Opt({ztrtfSavePicturesBinary}));
  const std::string group = "{\\bin" + std::to_string(bytes.size() - 14) + " " + bytes.substr(14) + "}";
  // Stops the test before the subtraction below could wrap round on output that is too short.
  ASSERT_GE(rtf.size(), group.size() + 1);
  EXPECT_EQ(rtf.substr(rtf.size() - group.size() - 1), group + "}");
}

TEST(RTFPictureWriter, EnhancedMetafileAsWmfOrWhole) {
  auto mf = MakeMetafile(96, 48, platform::clRed);
  const std::string size = "\\picw" + std::to_string(mf->MMWidth()) + "\\pich" + std::to_string(mf->MMHeight()) + " ";
  EXPECT_EQ(mf->MMWidth(), 2540);

  const std::string asWmf = Rtf(mf.get(), Opt({ztrtfSaveEMFAsWMF}));
  const std::size_t at = asWmf.find("\\wmetafile8" + size);
  ASSERT_NE(at, std::string::npos) << asWmf.substr(0, 80);
  // The placeable header is left out: the body starts with the WMF header (type 1, 9 words).
  EXPECT_EQ(asWmf.substr(at + 11 + size.size(), 8), "01000900");
  EXPECT_TRUE(mf->Enhanced());  // the document's picture is not changed

  const std::string whole = Rtf(mf.get(), 0);
  // Both searches must land on the same place, which proves that the size and the whole body
  // follow the first \emfblip. They would also agree if neither were found, so the next check
  // rules that out.
  EXPECT_EQ(whole.find("\\emfblip" + size + ZTFStringToHex(SavedBytes(*mf)) + "}"), whole.find("\\emfblip"));
  EXPECT_NE(whole.find("\\emfblip"), std::string::npos);
}

// The 8 by 6 picture has goals of 120 and 90 twips, and each case's words must follow them
// directly. Only the EMF case gives its size in hundredths of a millimetre: 8 * 2540 / 96 rounds
// to 212 and 6 * 2540 / 96 to 159. A bitmap row is 8 * 3 = 24 bytes and needs no padding.
TEST(RTFPictureWriter, PictureKindsChooseTheirRtfWords) {
  auto bmp = MakeBitmap(8, 6, platform::clGreen);
  platform::TJPEGImage jpeg;
  jpeg.Assign(*bmp);
  platform::TPngImage png;
  png.Assign(*bmp);
  struct Case {
    const char* name;
    platform::TGraphic* graphic;
    TZTRTFOptions options;
    const char* word;
  } cases[] = {
      {"jpeg kept", &jpeg, Opt({ztrtfSaveJpegAsJpeg}), "\\jpegblip\\picw8\\pich6 "},
      {"jpeg as metafile", &jpeg, 0, "\\wmetafile1\\picw8\\pich6 "},
      {"jpeg as emf", &jpeg, Opt({ztrtfSaveEMFDefault}), "\\emfblip\\picw212\\pich159 "},
      {"jpeg as bitmap", &jpeg, Opt({ztrtfSaveBitmapDefault}), "\\dibitmap0\\wbmwidthbytes24\\picw8\\pich6 "},
      {"png", &png, 0, "\\pngblip\\picw8\\pich6 "},
      {"bitmap as png", bmp.get(), Opt({ztrtfPNGInsteadOfBitmap}), "\\pngblip\\picw8\\pich6 "},
  };
  for (const Case& c : cases) {
    const std::string rtf = Rtf(c.graphic, c.options);
    EXPECT_NE(rtf.find(std::string("\\picwgoal120\\pichgoal90") + c.word), std::string::npos)
        << c.name << ": " << rtf.substr(0, 90);
    EXPECT_EQ(rtf.back(), '}') << c.name;
  }
  // A null picture writes nothing at all, not even an empty group.
  EXPECT_EQ(Rtf(nullptr, 0), "");
}

TEST(RTFPictureWriter, PngBodyDecodesToThePicture) {
  auto bmp = MakeBitmap(3, 2, platform::clRed);
  const std::string rtf = Rtf(bmp.get(), Opt({ztrtfPNGInsteadOfBitmap}));
  // The 7 skips "\pich2 " with its space; the length taken below leaves out the closing brace.
  const std::size_t start = rtf.find("\\pich2 ") + 7;
  const std::string bytes = ZTFHexToString(rtf.substr(start, rtf.size() - 1 - start));
  platform::TPngImage png;
  platform::TStringStream s(bytes);
  png.LoadFromStream(s);
  EXPECT_EQ(png.Width(), 3);
  platform::TBitmap back;
  back.Assign(png);
  // The last pixel of the last row, so a body cut short would not pass easily.
  EXPECT_EQ(back.GetPixel(2, 1), platform::clRed);
}

// Reports 7 by 5, unlike the 10 by 10 bitmap it is used with, so the size in the output shows
// which of the two was exported.
class ExportAnimator : public TZTPictureAnimator {
 public:
  void Draw(Integer, Integer, platform::TCanvas*) override {}
  bool ExportIgnoresScale() const override { return true; }
  void GetExportImageSize(Integer& w, Integer& h) override { w = 7, h = 5; }
  void DrawForExport(platform::TCanvas* c) override {
    c->Brush().SetColor(platform::clBlue);
    c->FillRect(platform::TRect{0, 0, 7, 5});
  }
};

// A width and height of 20 would normally give 200 per cent both ways; ExportIgnoresScale must
// suppress both words.
TEST(RTFPictureWriter, AnimatedBitmapIsDrawnByTheAnimatorWithoutScale) {
  auto bmp = MakeBitmap(10, 10, platform::clRed);
  ExportAnimator animator;
  const std::string rtf = Rtf(bmp.get(), 0, 20, 20, nullptr, &animator);
  EXPECT_EQ(rtf.find("\\picscale"), std::string::npos);
  EXPECT_NE(rtf.find("\\picw7\\pich5 "), std::string::npos) << rtf.substr(0, 90);
}

// The list holds one image, so index 1 is just past the end and -1 just before the start. Both,
// like a null list, must leave the stream empty.
TEST(RTFPictureWriter, ImageListImages) {
  platform::TCustomImageList list(16, 16);
  list.Add(MakeBitmap(16, 16, platform::clRed).get(), nullptr);
  platform::TStringStream none;
  SaveImageListImageToRTF(none, &list, 1, 0);
  SaveImageListImageToRTF(none, &list, -1, 0);
  SaveImageListImageToRTF(none, nullptr, 0, 0);
  EXPECT_EQ(none.DataString(), "");

  platform::TStringStream bmp;
  SaveImageListImageToRTF(bmp, &list, 0, Opt({ztrtfSaveBitmapDefault, ztrtfSavePicturesBinary}));
  EXPECT_EQ(bmp.DataString().find("{\\pict\\dibitmap0\\wbmwidthbytes"), 0u);
  // 16 pixels make 240 twips, and here the goals come after the size. 28000000 is 40 in
  // little-endian hexadecimal, the size of the bitmap info header, so the body starts past the
  // file header.
  EXPECT_NE(bmp.DataString().find("\\picw16\\pich16\\picwgoal240\\pichgoal240 28000000"), std::string::npos);
  EXPECT_EQ(bmp.DataString().find("\\bin"), std::string::npos);  // always hexadecimal

  platform::TStringStream wmf;
  SaveImageListImageToRTF(wmf, &list, 0, 0);
  EXPECT_NE(wmf.DataString().find("\\wmetafile1\\picw16\\pich16 01000900"), std::string::npos)
      << wmf.DataString().substr(0, 80);
}

// The result is a single space when no attribute applies. Passing true last drops width and height
// even though ztsoImageSizes is set.
TEST(HTMLPictureAttributes, SizeAndAlign) {
  EXPECT_EQ(GetHTMLImageSizeAttrs(0, 5, 6, false), " ");
  EXPECT_EQ(GetHTMLImageSizeAttrs(ztsoNoHypertextImageBorders | ztsoImageSizes, 5, 6, false),
            " border=0 width=5 height=6 ");
  EXPECT_EQ(GetHTMLImageSizeAttrs(ztsoImageSizes, 5, 6, true), " ");
  // Baseline gives no attribute; the others start with a space so they can be appended to a tag.
  // XHTML needs the value in quotes.
  const std::pair<TZTVAlign, const char*> aligns[] = {
      {ztvaBaseline, ""},           {ztvaMiddle, " align=middle"},       {ztvaAbsTop, " align=top"},
      {ztvaAbsBottom, " align=absbottom"}, {ztvaAbsMiddle, " align=absmiddle"}, {ztvaLeft, " align=left"},
      {ztvaRight, " align=right"}};
  for (auto [v, text] : aligns) EXPECT_EQ(GetHTMLAlignAttr(v, 0), text);
  EXPECT_EQ(GetHTMLAlignAttr(ztvaRight, ztsoXHTML), " align=\"right\"");
}

class HTMLPictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps the tests of this fixture out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("zt_picw_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Ends with a slash because file names are appended to it directly.
  std::string Path() const { return dir_.string() + "/"; }
  std::filesystem::path dir_;
  picture_test::TPictureDoc doc_;
};

// `bullets` remembers what was saved and `no` numbers the files, so both must be carried from call
// to call. The second call finds its match and reuses img1.jpg without raising `no`; a new colour
// makes img2.jpg.
TEST_F(HTMLPictureFiles, SameImageAndColourIsSavedOnce) {
  platform::TCustomImageList list(16, 16);
  list.Add(MakeBitmap(16, 16, platform::clRed).get(), nullptr);
  TZTList bullets;
  Integer no = 0;
  const std::string a = SaveBulletImageForHTML(&list, 0, nullptr, bullets, 0, platform::clWhite, no, "img", Path(), doc_);
  const std::string b = SaveBulletImageForHTML(&list, 0, nullptr, bullets, 0, platform::clWhite, no, "img", Path(), doc_);
  const std::string c = SaveBulletImageForHTML(&list, 0, nullptr, bullets, 0, platform::clYellow, no, "img", Path(), doc_);
  EXPECT_EQ(a, "img1.jpg");
  EXPECT_EQ(b, a);
  EXPECT_EQ(c, "img2.jpg");
  EXPECT_EQ(bullets.Count(), 2);
  EXPECT_EQ(no, 2);
  auto saved = platform::LoadGraphicFromFile(Path() + "img1.jpg");
  EXPECT_EQ(saved->Width(), 16);
}

// With no image list the metafile itself is saved, as a 30 by 12 JPEG. The backslash in the prefix
// comes back as a slash, fit for a link, and the writer has to create "sub" because SetUp makes
// only the outer folder.
TEST_F(HTMLPictureFiles, PictureIsSavedAtItsOwnSizeWithSlashes) {
  auto mf = MakeMetafile(30, 12, platform::clBlue);
  TZTList bullets;
  Integer no = 0;
  const std::string loc =
      SaveBulletImageForHTML(nullptr, 0, mf.get(), bullets, 0, platform::clWhite, no, "sub\\m", Path(), doc_);
  EXPECT_EQ(loc, "sub/m1.jpg");
  auto saved = platform::LoadGraphicFromFile(Path() + "sub/m1.jpg");
  EXPECT_EQ(saved->Width(), 30);
  EXPECT_EQ(saved->Height(), 12);
}

}  // namespace
}  // namespace zt
