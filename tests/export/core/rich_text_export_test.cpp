// Formatted text exported into a rectangle of the pages: a text of several pages arrives whole
// (every word once, in order, each inside the rectangle), also a table longer than a page and
// under the band origin with margins; a background colour fills each page's rectangle, a
// stream is read from its start, and loading errors are raised.
#include <gtest/gtest.h>

#include <sstream>

#include "export/core/richtext/rich_edit.h"
#include "export/core/support/screen_values.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/headless_backend.h"
#include "tests/export/core/rich_text_documents.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

using namespace ox;

class RichTextExport : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.processMetafiles = true;
    engine.Preferences().SetOutputToUserStream(true);  // no file: the log is the output
    engine.SetReferencePoint(rpPage);
    engine.Page().SetPaperSize(ToxPaperSize::Custom);
    engine.Page().SetWidth(400);
    engine.Page().SetHeight(300);
  }
  // The words drawn on each page, and whether every text lay in the rectangle (10, 10)-(310, 210).
  std::vector<std::vector<std::string>> PageWords(bool& inside) const {
    std::vector<std::vector<std::string>> pages;
    inside = true;
    for (const std::string& line : engine.log) {
      if (line.rfind("StartPage", 0) == 0) pages.emplace_back();
      if (line.rfind("Text content '", 0) != 0 || pages.empty()) continue;
      const std::size_t close = line.rfind("' @");
      std::istringstream text(line.substr(14, close - 14));
      for (std::string word; text >> word;) pages.back().push_back(word);
      const std::string at = line.substr(close + 3);
      const double x = std::stod(at.substr(0, at.find(','))), y = std::stod(at.substr(at.find(',') + 1));
      if (x < 10 || x >= 310 || y < 10 || y >= 210) inside = false;
    }
    return pages;
  }
  bool headless = (platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>()), true);
  TSpyEngine engine;
};

TEST_F(RichTextExport, TextOfSeveralPagesArrivesWholeAndInOrder) {
  std::vector<std::string> words;
  platform::TMemoryStream stream;
  stream.WriteString(RichText(40, words));
  // The stream's position is at its end: it is read from its start all the same.
  engine.BeginDoc();
  engine.ExportRichText(stream, 10, 10, 310, 210, 0, -1, platform::clWhite);
  engine.EndDoc();
  bool inside = false;
  const auto pages = PageWords(inside);
  ASSERT_GE(pages.size(), 5u);
  std::vector<std::string> drawn;
  for (const auto& page : pages) {
    EXPECT_FALSE(page.empty());
    drawn.insert(drawn.end(), page.begin(), page.end());
  }
  EXPECT_EQ(drawn, words);
  EXPECT_TRUE(inside);
  for (const std::string& line : engine.log) EXPECT_NE(line.rfind("Rectangle", 0), 0u) << line;  // white: no fill
}

TEST_F(RichTextExport, ATableLongerThanAPageContinuesRowByRow) {
  std::vector<std::string> words;
  platform::TMemoryStream stream;
  stream.WriteString(RichTable(150, words));
  engine.BeginDoc();
  engine.ExportRichText(stream, 10, 10, 310, 210, 0, -1, platform::clWhite);
  engine.EndDoc();
  bool inside = false;
  const auto pages = PageWords(inside);
  EXPECT_GE(pages.size(), 10u);
  std::vector<std::string> drawn;
  for (const auto& page : pages) drawn.insert(drawn.end(), page.begin(), page.end());
  EXPECT_EQ(drawn, words);
  EXPECT_TRUE(inside);
}

// The rectangle is the page's whatever the origin, and text stays inside the band: under the
// default origin (the content band) with margins of an inch on a letter page, 2,400 words fill
// pages whose text lies inside the margins, given the margins' own rectangle or the whole page.
TEST_F(RichTextExport, UnderTheBandOriginTheTextStaysInsideTheMargins) {
  struct Case {
    double left, top, right, bottom;
  };
  for (const Case c : {Case{1, 1, 7.5, 10}, Case{0, 0, 8.5, 11}}) {
    TSpyEngine spy;
    spy.processMetafiles = true;
    spy.Preferences().SetOutputToUserStream(true);
    spy.SetReferencePoint(rpBand);
    spy.SetMeasurementUnit(muInches);
    spy.Page().SetPaperSize(ToxPaperSize::Letter);
    spy.Page().SetLeftMargin(1);
    spy.Page().SetRightMargin(1);
    spy.Page().SetTopMargin(1);
    spy.Page().SetBottomMargin(1);
    std::vector<std::string> words;
    platform::TMemoryStream stream;
    stream.WriteString(RichText(300, words));
    spy.BeginDoc();
    spy.ExportRichText(stream, c.left, c.top, c.right, c.bottom, 0, -1, platform::clWhite);
    spy.EndDoc();
    std::vector<std::string> drawn;
    const double ppi = ScreenPixelsPerInch;
    for (const std::string& line : spy.log) {
      if (line.rfind("Text content '", 0) != 0) continue;
      const std::size_t close = line.rfind("' @");
      std::istringstream text(line.substr(14, close - 14));
      for (std::string word; text >> word;) drawn.push_back(word);
      const std::string at = line.substr(close + 3);
      const double x = std::stod(at.substr(0, at.find(','))), y = std::stod(at.substr(at.find(',') + 1));
      EXPECT_TRUE(x >= ppi && x < 7.5 * ppi && y >= ppi && y < 10 * ppi) << c.left << ": " << line;
    }
    EXPECT_EQ(drawn, words) << c.left;
  }
}

TEST_F(RichTextExport, ARangeAndABackgroundOnEveryPage) {
  std::vector<std::string> words;
  ToxRichEdit richEdit;
  platform::TMemoryStream stream;
  stream.WriteString(RichText(40, words));
  richEdit.LoadFromStream(stream);
  // Paragraph 20 on: each paragraph is 8 words of 6 characters, 7 blanks and a break.
  const Integer start = 20 * 56;
  engine.BeginDoc();
  engine.DrawRichText(richEdit, 10, 10, 310, 210, start, -1, 0x00FFFF);
  engine.EndDoc();
  bool inside = false;
  const auto pages = PageWords(inside);
  std::vector<std::string> drawn;
  for (const auto& page : pages) drawn.insert(drawn.end(), page.begin(), page.end());
  EXPECT_EQ(drawn, std::vector<std::string>(words.begin() + 20 * 8, words.end()));
  std::size_t fills = 0;
  for (const std::string& line : engine.log) fills += line == "Rectangle content 10,10 310,210 brush=00FFFF";
  EXPECT_EQ(fills, pages.size());
}

TEST_F(RichTextExport, UnreadableInputRaisesAndOutsideADocumentNothingIsDrawn) {
  EXPECT_THROW(engine.ExportRichText("/nonexistent/text.rtf", 0, 0, 100, 100, 0, -1, platform::clWhite),
               platform::EFOpenError);
  std::vector<std::string> words;
  platform::TMemoryStream stream;
  stream.WriteString(RichText(2, words));
  engine.ExportRichText(stream, 0, 0, 100, 100, 0, -1, platform::clWhite);  // no document
  EXPECT_TRUE(engine.log.empty());
}

}  // namespace
}  // namespace ox_test
