// The viewer's RTF saving with the headers and footers its RTF import settings hold (a header on
// another style sheet goes through a hidden copy whose styles leave the sheet again), written to a
// file in one step; and its text saving of the selection.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/styles/zt_style.h"
#include "interchange/rtf/rtf_import.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/writer_test_support.h"
#include "tests/support/temp_dir.h"
#include "viewer/viewer.h"

namespace zt::writer_test {
namespace {

std::string Bytes(platform::TMemoryStream& s) {
  return std::string(static_cast<const char*>(s.Memory()), static_cast<std::size_t>(s.Size()));
}

std::string FileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ViewerRTFSaving : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRTFImport();
    viewer.SetStyle(&sheet);
    viewer.AddNL(u"Body words", 0, 0);
    // The header lives on a sheet of its own whose only text style the viewer's sheet lacks.
    TFontInfo* font = headerSheet.TextStyles()->Items(0);
    font->SetFontName("Courier New");
    font->SetSize(20);
    header.SetStyle(&headerSheet);
    TZTFOptions options = header.ZTFOptions();
    options += TZTFOptions{ztfoSaveTextStyles, ztfoSaveParaStyles};
    header.SetZTFOptions(options);
    header.AddNL(u"Header words", 0, 0);
    footer.SetStyle(&sheet);
    footer.AddNL(u"Footer words", 0, 0);
    auto* settings = dynamic_cast<TZTRTFReaderProperties*>(viewer.RTFReadProperties());
    ASSERT_NE(settings, nullptr);
    settings->SetHeader(header.ZTData, zthftNormal);
    settings->SetFooter(footer.ZTData, zthftNormal);
    viewer.SetRTFOptions(viewer.RTFOptions() | ZTRTFOptionBit(ztrtfSaveHeaderFooter));
  }

  TZTStyle sheet, headerSheet;
  TZentrova viewer, header, footer;
};

TEST_F(ViewerRTFSaving, HeadersAndFootersGoWithTheDocumentAndForeignStylesLeaveTheSheet) {
  const Integer textStyles = sheet.TextStyles()->Count();
  const Integer paraStyles = sheet.ParaStyles()->Count();
  platform::TMemoryStream out;
  ASSERT_TRUE(viewer.SaveRTFToStream(out, false));
  const std::string rtf = Bytes(out);
  const std::size_t headerAt = rtf.find("{\\header");
  const std::size_t footerAt = rtf.find("{\\footer");
  ASSERT_NE(headerAt, std::string::npos);
  ASSERT_NE(footerAt, std::string::npos);
  EXPECT_NE(rtf.find("Header words", headerAt), std::string::npos);
  EXPECT_NE(rtf.find("Footer words", footerAt), std::string::npos);
  EXPECT_NE(rtf.find("Body words"), std::string::npos);
  EXPECT_NE(rtf.find("Courier New"), std::string::npos);  // the header's own font was written
  EXPECT_EQ(sheet.TextStyles()->Count(), textStyles);
  EXPECT_EQ(sheet.ParaStyles()->Count(), paraStyles);
}

TEST_F(ViewerRTFSaving, WithoutTheOptionOrForASelectionNoHeadersAreWritten) {
  platform::TMemoryStream selection;
  viewer.ZTData->SelectAll();
  ASSERT_TRUE(viewer.SaveRTFToStream(selection, true));
  EXPECT_EQ(Bytes(selection).find("{\\header"), std::string::npos);

  viewer.SetRTFOptions(viewer.RTFOptions() & ~ZTRTFOptionBit(ztrtfSaveHeaderFooter));
  platform::TMemoryStream plain;
  ASSERT_TRUE(viewer.SaveRTFToStream(plain, false));
  EXPECT_EQ(Bytes(plain).find("{\\header"), std::string::npos);
  EXPECT_NE(Bytes(plain).find("Body words"), std::string::npos);
}

TEST_F(ViewerRTFSaving, AFileIsReplacedWholeOrLeftAlone) {
  zt_test::TempDir dir;
  const std::string name = dir.File("doc.rtf");
  {
    std::ofstream old(name);
    old << "old contents";
  }
  ASSERT_TRUE(viewer.SaveRTF(name, false));
  EXPECT_NE(FileText(name).find("Header words"), std::string::npos);
  EXPECT_FALSE(viewer.SaveRTF(dir.File("missing/doc.rtf"), false));
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

// A reader that knows no \u codes reads the alternative after each, so a viewer saves them unless
// told otherwise.
TEST(ViewerRTFDefaults, UnicodeTextCarriesItsAnsiAlternative) {
  TZTStyle sheet;
  sheet.TextStyles()->Items(0)->SetUnicode(true);
  TZentrova viewer;
  viewer.SetStyle(&sheet);
  viewer.AddNL(u"caf\u00E9 \u03B1", 0, 0);
  platform::TMemoryStream out;
  ASSERT_TRUE(viewer.SaveRTFToStream(out, false));
  const std::string rtf = Bytes(out);
  EXPECT_NE(rtf.find("\\uc1"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("caf\\u233 \\'e9 \\u945 ?"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\uc0"), std::string::npos) << rtf;
}

TEST(ViewerTextSaving, SavesTheWholeDocumentOrTheSelection) {
  TZTStyle sheet;
  TZentrova viewer;
  viewer.SetStyle(&sheet);
  viewer.AddNL(u"first", 0, 0);
  viewer.AddNL(u"second", 0, 0);
  viewer.Format();
  platform::TMemoryStream all;
  ASSERT_TRUE(viewer.SaveTextToStream("", all, 80, false, false, 1252));
  EXPECT_EQ(Bytes(all), "first\r\nsecond");
  viewer.SetSelectionBounds(1, 1, 1, 4);  // text offsets count from 1
  platform::TMemoryStream part;
  ASSERT_TRUE(viewer.SaveTextToStreamW("", part, 80, true, false));
  EXPECT_EQ(Bytes(part), std::string("s\0e\0c\0", 6));
}

TEST(ViewerTextAdding, UnicodeTextGoesIntoAnEightBitStyleInItsCodePage) {
  TZTStyle sheet;
  TZentrova viewer;
  viewer.SetStyle(&sheet);
  TFontInfo* font = sheet.TextStyles()->Items(0);
  font->SetUnicode(false);
  font->SetCharset(204);  // Cyrillic: code page 1251
  viewer.AddTextNLW(u"\u0416\u0443\u043a\n\u4e00", 0, 0, 0, false);
  ASSERT_EQ(viewer.ItemCount(), 2);
  EXPECT_FALSE(viewer.GetItem(0)->ItemOptions.IsUnicode());
  EXPECT_EQ(viewer.GetItemTextR(0), "\xC6\xF3\xEA");
  EXPECT_EQ(viewer.GetItemTextR(1), "?");  // not in the code page
  EXPECT_TRUE(viewer.IsParaStart(1));
  // AddText continues the last paragraph with its first line.
  viewer.AddText(u"a\nb", 0);
  EXPECT_FALSE(viewer.IsParaStart(2));
  EXPECT_TRUE(viewer.IsParaStart(3));

  font->SetUnicode(true);
  viewer.AddTextNLW(u"\u4e00", 0, 0, 0, false);
  EXPECT_TRUE(viewer.GetItem(4)->ItemOptions.IsUnicode());
  EXPECT_EQ(viewer.GetItemTextW(4), u"\u4e00");
}

}  // namespace
}  // namespace zt::writer_test
