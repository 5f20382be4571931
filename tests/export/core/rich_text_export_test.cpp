// Formatted text exported into a rectangle of the pages: a text of several pages arrives whole
// (every word once, in order, each inside the rectangle), a background colour fills each page's
// rectangle, a stream is read from its start, and loading errors are raised.
#include <gtest/gtest.h>

#include <sstream>

#include "export/core/richtext/rich_edit.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/headless_backend.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

using namespace ox;

// Paragraphs of eight numbered words each.
std::string RichText(int paragraphs, std::vector<std::string>& words) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs24 ";
  for (int p = 0; p < paragraphs; ++p) {
    for (int w = 0; w < 8; ++w) {
      words.push_back("w" + std::to_string(10000 + p * 8 + w));
      rtf += words.back() + (w < 7 ? " " : "");
    }
    rtf += "\\par\n";
  }
  return rtf + "}";
}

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
