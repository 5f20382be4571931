// The file as a whole: header, fixed objects, numbering, page tree, information dictionary,
// dates, cross-reference table and trailer, and byte-for-byte reproducible output.
#include <gtest/gtest.h>

#include "export/core/support/export_utils.h"
#include "export/pdf/pdf_objects.h"
#include "tests/support/temp_dir.h"
#include "tests/export/pdf/pdf_test_engine.h"

namespace ox_pdf_test {
namespace {

// The objects in file order: "N" for each "N 0 obj" header.
std::vector<std::string> ObjectOrder(const std::string& bytes) {
  std::vector<std::string> order;
  for (std::size_t at = bytes.find(" 0 obj\r\n"); at != std::string::npos; at = bytes.find(" 0 obj\r\n", at + 1)) {
    std::size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(bytes[start - 1]))) --start;
    order.push_back(bytes.substr(start, at - start));
  }
  return order;
}

TEST(PdfPrimitives, NumbersReferencesAndTextStrings) {
  EXPECT_EQ(FormatNumber(0.75), "0.7500");
  EXPECT_EQ(FormatNumber(612), "612.0000");
  EXPECT_EQ(FormatNumber(-3.25), "-3.2500");
  EXPECT_EQ(FormatNumber(1234567.123456), "1234567.1235");
  EXPECT_EQ(GetObjRef(12), "12 0 R");
  EXPECT_EQ(GetObjHeader(7), "7 0 obj");
  EXPECT_EQ(TextStringBytes(u""), "\xFE\xFF");
  EXPECT_EQ(TextStringBytes(u"A\u20AC"), std::string("\xFE\xFF\x00\x41\x20\xAC", 6));
}

TEST(PdfPrimitives, CrossReferenceTableListsEveryNumberOnce) {
  ToxPDFXRefTable table;
  table.Reset();
  EXPECT_EQ(table.GetNextObjNo(), 6);
  for (int n = 1; n <= 6; ++n) table.AddXRefEntry(100 * n, n);
  table.AddXRefEntry(9999, 3);  // a later offset of the same number is ignored
  EXPECT_EQ(table.XRefSection(),
            "xref\r\n0 7\r\n0000000000 65535 f\r\n0000000100 00000 n\r\n0000000200 00000 n\r\n"
            "0000000300 00000 n\r\n0000000400 00000 n\r\n0000000500 00000 n\r\n0000000600 00000 n\r\n");
  // A number never written would be listed free rather than point at byte 0.
  table.GetNextObjNo();
  EXPECT_FALSE(table.HasEntry(7));
  EXPECT_EQ(table.XRefSection().substr(table.XRefSection().size() - 20), "0000000000 65535 f\r\n");
}

class PdfFileTest : public ::testing::Test {
 protected:
  FixedClock clock;
  TestPDFEngine engine;
};

TEST_F(PdfFileTest, OneEmptyPageHasObjectsOneToEight) {
  const std::string bytes = engine.Write([](TestPDFEngine&) {});
  const PdfFile file(bytes);
  EXPECT_EQ(bytes.substr(0, 17), std::string("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n"));
  EXPECT_EQ(ObjectOrder(bytes), (std::vector<std::string>{"6", "7", "8", "1", "2", "5", "4", "3"}));
  EXPECT_EQ(file.XRefCount(), 9);
  EXPECT_EQ(file.XRefEntries().front(), "0000000000 65535 f\r\n");
  for (const std::string& entry : file.XRefEntries()) EXPECT_EQ(entry.size(), 20u);
  EXPECT_EQ(bytes.compare(static_cast<std::size_t>(file.StartXRef()), 4, "xref"), 0);
  const std::size_t trailer = bytes.find("trailer");
  EXPECT_EQ(bytes.substr(trailer), "trailer\r\n<<\r\n/Root 1 0 R/Info 3 0 R/Size 9\r\n>>\r\nstartxref\r\n" +
                                       std::to_string(file.StartXRef()) + "\r\n%%EOF");
  ExpectSoundFile(file);

  EXPECT_EQ(file.Body(6),
            "<<\r\n/Type/Page/Parent 2 0 R/MediaBox [0 0 612.0000 792.0000]/Resources 5 0 R/Contents 7 0 R"
            "/Dur 1/Trans <</Type/Trans/D 1/S/R >>\r\n>>\r\n");
  EXPECT_EQ(file.Body(7).substr(0, 49), "<<\r\n/Length 8 0 R/Filter /FlateDecode\r\n>>\r\nstream");
  EXPECT_EQ(file.Body(8), std::to_string(file.StreamData(7).size()) + "\r\n");
  EXPECT_EQ(file.Body(1),
            "<<\r\n/Type/Catalog/Pages 2 0 R/PageMode/UseNone/PageLayout/OneColumn/ViewerPreferences << >>\r\n>>\r\n");
  EXPECT_EQ(file.Body(2), "<<\r\n/Type/Pages/Count 1/Kids [6 0 R]\r\n>>\r\n");
  EXPECT_EQ(file.Body(5), "<<\r\n/ProcSet 4 0 R/XObject << >>\r\n>>\r\n");
  EXPECT_EQ(file.Body(4), "[/PDF /Text /ImageC]\r\n");
  // The page's scale, its white background, and the closing "Q".
  EXPECT_EQ(file.PageContent(0), "q 1.0000 0 0 1.0000 0 0 cm\r\n\r\nq\r\n1.0000 1.0000 1.0000 rg n 0.0000 0.0000 "
                                 "612.0000 792.0000 re f \r\n\r\nQ\r\nQ\r\n");
}

TEST_F(PdfFileTest, PagesThatAreNotRenderedAreLeftOut) {
  engine.SetPagesToRender("3");
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    e.NewPage();
    e.NewPage();
  }));
  EXPECT_EQ(file.Body(2), "<<\r\n/Type/Pages/Count 1/Kids [6 0 R]\r\n>>\r\n");
  ExpectSoundFile(file);
}

TEST_F(PdfFileTest, TwoDocumentsInTurnAreTheSameByteForByte) {
  const auto draw = [](TestPDFEngine& e) {
    e.Add(MakeShape(stLine, {{10, 20}, {30, 20}}));
    e.NewPage();
    e.Add(MakeText(u"second", 100, 100));
  };
  const std::string first = engine.Write(draw);
  const std::string second = engine.Write(draw);
  EXPECT_EQ(first, second);
  EXPECT_EQ(PdfFile(second).Pages(), (std::vector<int>{6, 9}));
  // Another engine under the same clock writes the same bytes.
  TestPDFEngine other;
  EXPECT_EQ(other.Write(draw), first);
}

// Each page's content stream is deflated while the next page is made; the file is still
// written page after page, as it was when the deflate ran in place.
TEST_F(PdfFileTest, PagesAndTheirPicturesFollowEachOtherInPageOrder) {
  for (const bool eachPage : {false, true}) {
    engine.Preferences().SetProcessAfterEachPage(eachPage);
    const std::string bytes = engine.Write([](TestPDFEngine& e) {
      for (int page = 0; page < 4; ++page) {
        if (page) e.NewPage();
        const Integer index = e.AddImageAsResource(*MakePicture(20 + page, 10, platform::clRed));
        e.Add(MakeImage(index, 10, 10, 20 + page, 10));
        e.Add(MakeText(page == 0 ? u"page 1" : page == 1 ? u"page 2" : page == 2 ? u"page 3" : u"page 4", 100, 100));
      }
    });
    const PdfFile file(bytes);
    ExpectSoundFile(file);
    // Each page's four objects (page, contents, length, picture; the font is 10), then the
    // shared objects and the font.
    EXPECT_EQ(ObjectOrder(bytes),
              (std::vector<std::string>{"6", "7", "8", "9", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                                        "21", "22", "1", "2", "5", "4", "10", "23", "3"}))
        << eachPage;
    for (std::size_t page = 0; page < 4; ++page)
      EXPECT_NE(file.PageContent(page).find("(page " + std::to_string(page + 1) + ")"), std::string::npos)
          << file.PageContent(page);
  }
}

TEST_F(PdfFileTest, InformationDictionaryKeepsValuesAsGiven) {
  engine.DocInfo().SetTitle(u" Jahresbericht \u00DCbersicht");
  engine.DocInfo().SetAuthor(u"Zo\u00EB");
  engine.DocInfo().SetSubject(u"   ");  // blanks only: left out
  const PdfFile file(engine.Write([](TestPDFEngine&) {}));
  const std::string date = BinToHexStr("D:20240315143005+01'00'");
  const auto hex = [](const UnicodeString& text) { return BinToHexStr(TextStringBytes(text)); };
  EXPECT_EQ(file.Body(3), "<<\r\n/CreationDate <" + date + ">/ModDate <" + date + ">/Producer <" +
                              hex(u"Pelloric Ombrexa V3.0.4.286") + ">/Author <" + hex(u"Zo\u00EB") + ">/Title <" +
                              hex(u" Jahresbericht \u00DCbersicht") + ">\r\n>>\r\n");
  EXPECT_EQ(hex(u"Zo\u00EB"), "FEFF005A006F00EB");
}

struct ZoneCase {
  int offsetMinutes;  // local time minus UTC
  const char* zone;
};

TEST(PdfDates, ZoneComesFromTheClocksOffset) {
  // East of UTC by 5:30, west by 5:00 and by 3:30, UTC itself, summer time in Central Europe
  // (+2:00), and a zone half an hour west.
  const ZoneCase cases[] = {{330, "+05'30'"}, {-300, "-05'00'"}, {-210, "-03'30'"},
                            {0, "+00'00'"},   {120, "+02'00'"},  {-30, "-00'30'"}};
  for (const ZoneCase& c : cases) {
    FixedClock clock(FixedTime(c.offsetMinutes));
    TestPDFEngine engine;
    const std::string body = PdfFile(engine.Write([](TestPDFEngine&) {})).Body(3);
    const std::string expected = BinToHexStr(std::string("D:20240315143005") + c.zone);
    EXPECT_NE(body.find("/CreationDate <" + expected + ">"), std::string::npos) << c.zone << "\n" << body;
  }
}

// The extension typed in capitals names the file as typed; a name without it gets ".pdf".
TEST_F(PdfFileTest, FileNameGetsThePdfExtension) {
  for (const auto& [name, file] : {std::pair{"report.PDF", "report.PDF"}, std::pair{"report", "report.pdf"}}) {
    zt_test::TempDir folder;
    engine.Preferences().SetOutputToUserStream(false);
    engine.SetFileName(folder.File(name));
    engine.Write([](TestPDFEngine&) {});
    EXPECT_EQ(folder.Files(), std::vector<std::string>{file});
    ExpectSoundFile(PdfFile(platform::ReadFileBytes(folder.File(file))));
  }
}

}  // namespace
}  // namespace ox_pdf_test
