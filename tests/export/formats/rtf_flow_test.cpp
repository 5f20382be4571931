// The RTF engine's flowing content: paragraphs built through the engine's paragraph calls (over
// pages, and kept apart from tab blocks), tables built through its table calls, and JPEG data
// passed straight into the file, as RTF strings.
#include <gtest/gtest.h>

#include "export/core/support/font_services.h"
#include "export/core/support/image_support.h"
#include "platform/graphics/bitmap.h"
#include "tests/export/formats/rtf_fixture.h"

namespace ox_test {
namespace {

// The sections of the document body, each from its "\sectd" (page size follows it).
std::vector<std::string> Sections(const std::string& rtf) {
  std::vector<std::string> sections;
  for (std::size_t at = rtf.find("\\sectd\\pgwsxn"); at != std::string::npos;) {
    const std::size_t next = rtf.find("\\sectd\\pgwsxn", at + 1);
    sections.push_back(rtf.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return sections;
}

class RTFFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.engine.Font().SetName("Courier New");
    doc.engine.Font().SetSize(10);
    lh = GetTextExtent(u"W", doc.engine.Font()).cy;
    cw = GetTextExtent(u"W", doc.engine.Font()).cx;
  }
  RTFDocument doc;
  double lh = 0, cw = 0;
};

TEST_F(RTFFlow, AParagraphOverTwoPagesWritesEachPiecesTextInItsSection) {
  // Words of six characters: as many lines as a page of 800 pixels takes, and five more.
  const int perLine = static_cast<int>(600 / (6 * cw)), count = perLine * (static_cast<int>(800 / lh) + 5);
  std::string words;
  const std::string rtf = doc.Run(1, [&](Integer) {
    UnicodeString text;
    for (int i = 0; i < count; ++i) {
      const std::string word = "w" + std::to_string(1000 + i);
      words += word + " ";
      text += std::u16string(word.begin(), word.end()) + u" ";
    }
    doc.engine.BeginPara();
    EXPECT_GT(doc.engine.TextOut(text), 0);
    doc.engine.EndPara();
  });
  const std::vector<std::string> sections = Sections(rtf);
  ASSERT_EQ(sections.size(), 2u) << rtf.substr(0, 2000);
  const std::string paragraph = "{\\pard\\ql\\fi0\\li0\\ri0\\sb0\\sl-" + std::to_string(static_cast<long long>(lh * 15)) + "\\slmult0";
  for (const std::string& section : sections) EXPECT_EQ(Count(section, paragraph), 1u) << section.substr(0, 400);
  // Every word once, in order, the first on page 1 and the last on page 2.
  std::size_t from = 0;
  for (std::size_t at = 0, end; (end = words.find(' ', at)) != std::string::npos; at = end + 1) {
    const std::string word = " " + words.substr(at, end - at) + " ";
    EXPECT_EQ(Count(rtf, word), 1u) << word;
    const std::size_t found = rtf.find(word, from);
    ASSERT_NE(found, std::string::npos) << word;
    from = found;
  }
  EXPECT_NE(sections[0].find(" w1000 "), std::string::npos);
  EXPECT_NE(sections[1].find(" w" + std::to_string(1000 + count - 1) + " "), std::string::npos);
}

// A paragraph begun while the engine reads right to left is a right-to-left paragraph of
// right-to-left characters; one begun before is not.
TEST_F(RTFFlow, AParagraphKeepsTheReadingDirectionItBeganIn) {
  const std::string rtf = doc.Run(1, [&](Integer) {
    doc.engine.BeginPara();
    doc.engine.TextOut(u"ltr");
    doc.engine.EndPara();
    doc.engine.SetBiDiMode(bdRightToLeft);
    doc.engine.BeginPara();
    doc.engine.TextOut(u"\u05D0\u05D1 12.");
    doc.engine.EndPara();
  });
  EXPECT_EQ(Count(rtf, "{\\pard\\ql\\fi0"), 1u) << rtf;
  EXPECT_EQ(Count(rtf, "{\\pard\\rtlpar\\ql\\fi0"), 1u) << rtf;
  EXPECT_EQ(Count(rtf, "\\rtlch"), 1u) << rtf;
  EXPECT_NE(rtf.find("\\rtlch\\f0"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" \\u1488?\\u1489? 12.\\par}"), std::string::npos) << rtf;
}

TEST_F(RTFFlow, TabBlocksAndParagraphsKeepApart) {
  const std::string rtf = doc.Run(1, [&](Integer) {
    doc.engine.BeginTab();
    doc.engine.BeginPara();  // ignored inside the block
    EXPECT_FALSE(doc.engine.IsParagraphStarted());
    EXPECT_EQ(doc.engine.TextOut(u"tabbed"), -1);
    doc.engine.EndTab();
    doc.engine.BeginPara();
    doc.engine.BeginTab();  // ignored while the paragraph is open
    EXPECT_GT(doc.engine.TextOut(u"flowing"), 0);
    doc.engine.EndTab();
    doc.engine.EndPara();
  });
  EXPECT_NE(rtf.find("{\\pard\\keep\\keepn"), std::string::npos);
  EXPECT_EQ(Count(rtf, "tabbed"), 1u);
  const std::size_t flowing = rtf.find(" flowing\\par}");
  ASSERT_NE(flowing, std::string::npos) << rtf;
  EXPECT_EQ(rtf.rfind("{\\pard\\ql\\fi0", flowing), rtf.rfind("{\\pard", flowing));
}

TEST_F(RTFFlow, TablesBuiltByTheEngineGiveEachPageItsOwnRows) {
  const std::string rtf = doc.Run(1, [&](Integer) {
    auto* columns = doc.engine.BeginTable(10, 700, 1);
    ASSERT_NE(columns, nullptr);
    (*columns)[0]->SetWidth(100);
    for (int r = 0; r < 3; ++r) {
      doc.engine.NewRow(40);
      doc.engine.TextOut(0, u"first" + std::u16string(1, static_cast<char16_t>(u'0' + r)));
    }
    doc.engine.EndTable();  // 740, 780 fit; the third row opens page 2
    columns = doc.engine.BeginTable(10, 100, 1);
    (*columns)[0]->SetWidth(100);
    doc.engine.NewRow(40);
    doc.engine.TextOut(0, u"second0");
    doc.engine.EndTable();
  });
  const std::vector<std::string> sections = Sections(rtf);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_NE(sections[0].find(" first0}"), std::string::npos);
  EXPECT_NE(sections[0].find(" first1}"), std::string::npos);
  EXPECT_EQ(sections[0].find("second0"), std::string::npos);
  // Page 2: the rest of the first table at the top, then the second table at its place.
  const std::size_t rest = sections[1].find(" first2}"), second = sections[1].find(" second0}");
  ASSERT_NE(rest, std::string::npos) << sections[1];
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(rest, second);
  EXPECT_NE(sections[1].find("\\posx150\\posy0\\"), std::string::npos) << sections[1];
  EXPECT_NE(sections[1].find("\\posx150\\posy1500\\"), std::string::npos);
  EXPECT_EQ(Count(rtf, "{\\row}"), 4u);
}

TEST_F(RTFFlow, JPEGDataGoStraightIntoThePicture) {
  platform::TBitmap bitmap;
  bitmap.SetPixelFormat(platform::pf24bit);
  bitmap.SetSize(40, 30);
  const std::unique_ptr<platform::TMemoryStream> jpeg = BitmapToJPEGStream(bitmap, 80);
  ASSERT_TRUE(jpeg);
  const std::string bytes(static_cast<const char*>(jpeg->Memory()), static_cast<std::size_t>(jpeg->Size()));
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    RTFDocument run;
    run.engine.Preferences().GraphicDataInBinary = binary;
    jpeg->SetPosition(jpeg->Size());  // read from the start all the same
    const std::string rtf = run.Run(1, [&](Integer) { run.engine.DrawJPEGDirect(MakeRect(10, 20, 90, 80), 40, 30, *jpeg); });
    const std::string words =
        "{\\pard\\pvpg\\phpg\\absw1200\\absh900\\posx150\\posy300\\overlay{\\pict\\jpegblip\\picw600\\pich450\\picwgoal600\\pichgoal450"
        "\\picscalex200\\picscaley200 ";
    const std::string data = binary ? "\\bin" + std::to_string(bytes.size()) + " " + bytes : BinToHexStr(bytes);
    EXPECT_NE(rtf.find(words + data + "}\\par}"), std::string::npos) << rtf.substr(rtf.find("\\pict"), 200);
  }
}

}  // namespace
}  // namespace ox_test
