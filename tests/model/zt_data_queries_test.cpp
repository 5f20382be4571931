// Hidden items, text direction, rotation, pictures saved beside a file and HTML text encoding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/zt_error.h"
#include "model/items/zt_text_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/png_image.h"
#include "tests/model/zt_data_test_support.h"

namespace zt::data_test {
namespace {

namespace fs = std::filesystem;

// Text styles: 0 plain, 1 hidden, 2 right-to-left. Paragraph styles: 0 plain, 1 left-to-right.
void FillSheet(TZTStyle& sheet) {
  // Clearing first makes the indexes start at 0 whatever the sheet already held; the style numbers
  // used here and in the tests depend on that.
  sheet.TextStyles()->Clear();
  for (int i = 0; i < 3; ++i) sheet.TextStyles()->Add()->SetUnicode(false);
  TZTTextOptions hidden;
  hidden.Include(ztteoHidden);
  sheet.TextStyles()->Items(1)->SetOptions(hidden);
  sheet.TextStyles()->Items(2)->SetBiDiMode(ztbdRightToLeft);
  sheet.ParaStyles()->Clear();
  sheet.ParaStyles()->Add();
  sheet.ParaStyles()->Add()->SetBiDiMode(ztbdLeftToRight);
}

std::unique_ptr<TCustomZTItemInfo> NonText(TCustomZTData& d, Integer styleNo, bool hidden, bool newPara) {
  auto item = std::make_unique<TZTNonTextItemInfo>(&d);
  item->StyleNo = styleNo;
  item->Hidden = hidden;
  item->ParaNo = newPara ? 0 : -1;
  return item;
}

class TDirData : public TTestData {
 public:
  TZTBiDiMode GetBiDiMode() override { return mode; }
  TZTDocRotation GetRotation() override { return rotation; }
  TZTBiDiMode mode = ztbdUnspecified;
  TZTDocRotation rotation = ztrotNone;
};

class TRotatedNested : public TNestedData {
 public:
  TRotatedNested(TCustomZTData* parent, TZTDocRotation r) : TNestedData(parent), rotation(r) {}
  TZTDocRotation GetRotation() override { return rotation; }
  TZTDocRotation rotation;
};

// A list marker without a hidden flag is judged by what follows it in its paragraph. Marker 3 is
// followed by hidden item 4 alone and counts as hidden; marker 5 shares its paragraph with visible
// item 6 and does not; marker 8 has nothing after it and is hidden. Items 5 and 8 open new
// paragraphs, which keeps one marker's text from counting for another.
TEST(IsHiddenItem, TextStylesFlagsAndMarkersOfHiddenLines) {
  TZTStyle sheet;
  FillSheet(sheet);
  TTestData doc;
  doc.style = &sheet;
  doc.AddNLA("shown", 0, 0);                                  // 0
  doc.AddNLA("hidden", 1, -1);                                // 1
  doc.AddItem(u"", NonText(doc, ztsnBreak, true, true));      // 2
  doc.AddItem(u"", NonText(doc, ztsnListMarker, false, true));  // 3: only hidden text follows
  doc.AddNLA("h", 1, -1);                                     // 4
  doc.AddItem(u"", NonText(doc, ztsnListMarker, false, true));  // 5: visible text follows
  doc.AddNLA("v", 0, -1);                                     // 6
  doc.AddNLA("", 1, -1);                                      // 7
  doc.AddItem(u"", NonText(doc, ztsnListMarker, false, true));  // 8: last item
  const bool expected[] = {false, true, true, true, true, false, false, true, true};
  for (Integer i = 0; i < doc.ItemCount(); ++i) EXPECT_EQ(doc.IsHiddenItem(i), expected[i]) << "item " << i;
  EXPECT_THROW(doc.IsHiddenItem(9), EZentrovaError);
}

// The first level that names a direction wins. Item 0 has a right-to-left text style and ignores
// its left-to-right paragraph; item 1 has a plain text style and takes the paragraph's direction;
// item 2 finds nothing in either and ends at the document's mode.
TEST(BiDiMode, TextStyleThenParagraphStyleThenDocument) {
  TZTStyle sheet;
  FillSheet(sheet);
  TDirData doc;
  doc.style = &sheet;
  doc.mode = ztbdRightToLeft;
  doc.AddNLA("rtl text", 2, 1);
  doc.AddNLA("para ltr", 0, 1);
  doc.AddNLA("document", 0, 0);
  EXPECT_EQ(doc.GetItemBiDiMode(0), ztbdRightToLeft);
  EXPECT_EQ(doc.GetItemBiDiMode(1), ztbdLeftToRight);
  EXPECT_EQ(doc.GetItemBiDiMode(2), ztbdRightToLeft);
  EXPECT_EQ(doc.GetParaBiDiMode(7), ztbdRightToLeft);  // unknown paragraph style: the document's
  TNestedData nested(&doc);
  EXPECT_EQ(nested.GetBiDiMode(), ztbdRightToLeft);  // asked of the root
}

// The real rotation is the outer angle plus the inner one, less 360 when the sum reaches a full
// turn. Rotation counts as used when either document is turned, even if the two cancel out: 90 +
// 270 gives none, yet used is true.
TEST(Rotation, SumsAbsoluteParentsOnlyFromTheAbsoluteRoot) {
  struct TCase {
    TZTDocRotation outer, inner;
    TZTDocRotation real;
    bool reallyVertical, used;
  } cases[] = {
      {ztrotNone, ztrotNone, ztrotNone, false, false},
      {ztrot90, ztrotNone, ztrot90, true, true},
      {ztrot90, ztrot270, ztrotNone, false, true},  // 360
      {ztrot270, ztrot180, ztrot90, true, true},    // 450 - 360
      {ztrot180, ztrot180, ztrotNone, false, true},
      {ztrotNone, ztrot180, ztrot180, false, true},
  };
  for (const TCase& c : cases) {
    TDirData root;
    root.rotation = c.outer;
    TRotatedNested inner(&root, c.inner);
    EXPECT_EQ(inner.GetRealRotation(true), c.real);
    EXPECT_EQ(inner.GetRealRotation(false), c.inner);  // a nested document answers its own
    // This looks at the summed angle, IsVerticalText below only at the document's own. With 270
    // outside and 180 inside the sum is 90, so the first is true and the second false.
    EXPECT_EQ(inner.IsReallyVerticalText(), c.reallyVertical);
    EXPECT_EQ(inner.IsVerticalText(), c.inner == ztrot90 || c.inner == ztrot270);
    EXPECT_EQ(inner.IsRotationUsed(), c.used);
  }
}

class SavePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name and starts empty, because files of another test
    // or of an interrupted run would push the picture numbers on.
    dir = fs::temp_directory_path() /
          ("zt_pictures_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = dir.string() + "/";
    bmp.SetPixelFormat(platform::pf24bit);
    bmp.SetSize(4, 3);
  }
  void TearDown() override {
    // Some platforms refuse to delete a read-only file, and one test makes img1.bmp read-only. The
    // error_code overload keeps this call from throwing in tests where that file does not exist.
    std::error_code ec;
    fs::permissions(dir / "img1.bmp", fs::perms::owner_all, ec);
    fs::remove_all(dir);
  }
  fs::path dir;
  std::string path;
  platform::TBitmap bmp;
  TTestData doc;
};

TEST_F(SavePictureTest, NamesFilesAfterThePrefix) {
  // The number is passed by reference: the search starts at the value after it, and the number
  // used comes back. From 0 the first candidate is 1.
  Integer no = 0;
  EXPECT_EQ(doc.SavePicture(ztsfHTML, "img", path, no, false, platform::clWhite, bmp), "img1.jpg");
  EXPECT_EQ(no, 1);
  EXPECT_TRUE(fs::exists(dir / "img1.jpg"));
  platform::TJPEGImage jpeg;
  jpeg.LoadFromFile((dir / "img1.jpg").string());
  EXPECT_EQ(jpeg.Width(), 4);

  no = 0;
  // SetUp makes no pics folder, so SavePicture has to create it. The returned name keeps the
  // backslash of the prefix.
  EXPECT_EQ(doc.SavePicture(ztsfHTML, "pics\\img", path, no, false, platform::clWhite, bmp), "pics\\img1.jpg");
  EXPECT_TRUE(fs::exists(dir / "pics" / "img1.jpg"));

  no = 0;  // img1.jpg exists: the next free number
  EXPECT_EQ(doc.SavePicture(ztsfHTML, "img", path, no, false, platform::clWhite, bmp), "img2.jpg");
  no = 0;  // overwriting allowed
  EXPECT_EQ(doc.SavePicture(ztsfHTML, "img", path, no, true, platform::clWhite, bmp), "img1.jpg");
}

TEST_F(SavePictureTest, OtherFormatsWriteBitmapsAndSkipReadOnlyFiles) {
  Integer no = 0;
  EXPECT_EQ(doc.SavePicture(ztsfRTF, "img", path, no, false, platform::clWhite, bmp), "img1.bmp");
  // The next call allows overwriting, yet a read-only img1.bmp cannot be replaced, so the number
  // moves on to 2.
  fs::permissions(dir / "img1.bmp", fs::perms::owner_read);
  no = 0;
  EXPECT_EQ(doc.SavePicture(ztsfRTF, "img", path, no, true, platform::clWhite, bmp), "img2.bmp");
  platform::TBitmap back;
  back.LoadFromFile((dir / "img2.bmp").string());
  EXPECT_EQ(back.Width(), 4);
  EXPECT_EQ(back.Height(), 3);
}

TEST_F(SavePictureTest, JPEGKeptAsIsAndTransparentPicturesDrawnOnTheFileColour) {
  platform::TJPEGImage jpeg;
  jpeg.Assign(bmp);
  const std::string jpegFile = (dir / "source.jpg").string();
  jpeg.SaveToFile(jpegFile);
  platform::TJPEGImage loaded;
  loaded.LoadFromFile(jpegFile);
  Integer no = 0;
  // A JPEG loaded from a file is written out with its stored bytes. Encoding it again could change
  // them, which the byte comparison below would show.
  doc.SavePicture(ztsfHTML, "j", path, no, false, platform::clWhite, loaded);
  auto read = [](const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  EXPECT_EQ(read(dir / "j1.jpg"), read(jpegFile));

  platform::TPngImage png;
  platform::TPixelSurface surface(2, 2, 32);  // all transparent
  png.SetSurface(std::move(surface), true);
  no = 0;
  doc.SavePicture(ztsfRTF, "p", path, no, false, 0x0000FF /* red */, png);
  platform::TBitmap back;
  back.LoadFromFile((dir / "p1.bmp").string());
  EXPECT_EQ(back.Canvas()->Pixel(1, 1), 0x0000FFu);
}

class TSavingRoot : public TTestData {
 public:
  // Clearing doDefault stops the built-in saving, and location becomes the returned name. The hook
  // advances the number itself.
  void SaveImage2(platform::TGraphic*, TZTSaveFormat, const std::string&, const std::string&, Integer& no,
                  std::string& location, bool& doDefault) override {
    ++no;
    location = "app/" + std::to_string(no);
    doDefault = false;
  }
};

// The nested document has no hook of its own, so the root's is reached through the parent; it
// raises no to 1 and writes nothing. The same no then goes to doc, whose default saving starts at
// 2 although no img1.jpg exists.
TEST_F(SavePictureTest, TheApplicationMaySaveThePictureItself) {
  TSavingRoot root;
  TNestedData nested(&root);
  Integer no = 0;
  EXPECT_EQ(nested.DoSavePicture(ztsfHTML, "img", path, no, false, platform::clWhite, bmp), "app/1");
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_EQ(doc.DoSavePicture(ztsfHTML, "img", path, no, false, platform::clWhite, bmp), "img2.jpg");
}

class TParaCodeRoot : public TTestData {
 public:
  std::u16string GetParaHTMLCode(TCustomZTData*, Integer itemNo, bool paraStart, bool) override {
    return paraStart ? u"<div id=\"\u0416\">" : u"</div>";
  }
};

// With UTF-8 the code page plays no part. Otherwise 1251 turns U+0416 into C6 and the euro sign
// into 88, while 1252 has the euro at 80 and, lacking U+0416, gives a question mark.
TEST(EncodeHTMLText, UTF8OrTheStyleSheetCodePage) {
  const std::u16string text = u"\u0416x\u20AC";
  EXPECT_EQ(TCustomZTData::EncodeHTMLTextEx(text, true, 1251), "\xD0\x96x\xE2\x82\xAC");
  EXPECT_EQ(TCustomZTData::EncodeHTMLTextEx(text, false, 1251), "\xC6x\x88");
  EXPECT_EQ(TCustomZTData::EncodeHTMLTextCP(text, ztsoUTF8, 1251), "\xD0\x96x\xE2\x82\xAC");
  EXPECT_EQ(TCustomZTData::EncodeHTMLTextEx(text, false, 1252), "?x\x80");

  TZTStyle sheet;
  sheet.SetDefCodePage(1251);
  TParaCodeRoot root;
  TNestedData nested(&root);
  // Only the root overrides the paragraph code, so the nested document must ask upwards. Save
  // options of 0 lack the UTF-8 flag, so the sheet's default code page 1251 gives the byte C6.
  EXPECT_EQ(nested.GetParaHTMLCode2(&nested, 0, true, true, 0, &sheet), "<div id=\"\xC6\">");
  EXPECT_EQ(nested.GetParaHTMLCode2(&nested, 0, false, true, ztsoUTF8, &sheet), "</div>");
}

TEST(CheckUnicodeByteLength, OddLengthsRaise) {
  // UTF-16 text takes two bytes a unit: 0 and 4 make whole units, 3 leaves half of one.
  EXPECT_NO_THROW(CheckUnicodeByteLength(0));
  EXPECT_NO_THROW(CheckUnicodeByteLength(4));
  EXPECT_THROW(CheckUnicodeByteLength(3), EZentrovaError);
}

}  // namespace
}  // namespace zt::data_test
