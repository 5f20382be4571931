// Text that no single font can show, and text with control characters, comes back from the PDF
// exactly as the page shows it (pdftotext): a character no installed font has is drawn as the
// font's missing glyph but keeps its place in the text, the words around it stay, control
// characters are left out without the rest of their line, and a NUL does not turn the line into
// a symbol font (pdffonts).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "platform/gdi/font_object.h"
#include "platform/rtl/codepage.h"
#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/tool_runner.h"

namespace ox_pdf_test {
namespace {

struct FallbackCase {
  UnicodeString text;
  std::string expected;  // what pdftotext gives back
  TBiDiMode mode = bdLeftToRight;
};

class PdfTextFallbackPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::FindTool("pdffonts").empty() || peer::FindTool("pdftotext").empty())
      GTEST_SKIP() << "poppler-utils is not installed";
    engine.SetBackgroundColor(platform::clNone);
    engine.Preferences().EmbedTrueTypeFonts = etfSubset;
  }

  std::string Write(const std::string& name, const FallbackCase& line) {
    const std::string path = folder.File(name);
    peer::WriteWholeFile(path, engine.Write([&](TestPDFEngine& e) {
      auto item = MakeText(line.text, line.mode == bdRightToLeft ? 700 : 40, 40, 14);
      item->Font.SetName("Arial");
      item->Brush.SetStyle(platform::bsClear);
      item->BiDiMode = line.mode;
      e.Add(item);
    }));
    const peer::ToolResult check = peer::RunTool({peer::FindTool("qpdf"), "--check", path});
    EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
    return path;
  }

  FixedClock clock;
  TestPDFEngine engine;
  peer::TempDir folder;
};

std::string Extracted(const std::string& path) {
  const peer::ToolResult result = peer::RunTool({peer::FindTool("pdftotext"), "-enc", "UTF-8", path, "-"});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  std::string text = result.output;
  while (!text.empty() && (text.back() == '\f' || text.back() == '\n')) text.pop_back();
  // Embedding marks that pdftotext puts around right-to-left text.
  return std::regex_replace(text, std::regex("\xE2\x80[\xAA-\xAE]"), "");
}

// The /BaseFont names pdffonts lists, without a subset tag.
std::vector<std::string> FontNames(const std::string& path) {
  const peer::ToolResult result = peer::RunTool({peer::FindTool("pdffonts"), path});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  std::istringstream in(result.output);
  std::vector<std::string> names;
  int row = 0;
  for (std::string line; std::getline(in, line);) {
    if (++row <= 2) continue;
    std::string name = line.substr(0, line.find(' '));
    if (name.size() > 7 && name[6] == '+') name = name.substr(7);
    names.push_back(name);
  }
  return names;
}

TEST_F(PdfTextFallbackPeer, EveryCharacterThatCanBeDrawnComesBackInPlace) {
  const std::vector<FallbackCase> cases = {
      // U+1F600 is in DejaVu Sans only, U+1D11E in no installed font.
      {u"Party time \U0001F600 with friends, music \U0001D11E notes.",
       "Party time \xF0\x9F\x98\x80 with friends, music \xF0\x9D\x84\x9E notes."},
      {u"Only \U0001D11E here", "Only \xF0\x9D\x84\x9E here"},
      {u"Line with\a a bell\x1B and an escape", "Line with a bell and an escape"},
      {u"\x01Leading and trailing\x1F", "Leading and trailing"},
      {UnicodeString(u"a\0b", 3), "ab"},
      {u"\u05E9\u05DC\u05D5\u05DD \U0001D11E \u05E2\u05D5\u05DC\u05DD", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9D\x84\x9E \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D",
       bdRightToLeft},
  };
  int n = 0;
  for (const FallbackCase& c : cases) {
    const std::string path = Write("case" + std::to_string(++n) + ".pdf", c);
    EXPECT_EQ(Extracted(path), c.expected) << "case " << n;
  }
}

// "a\0b" keeps the text's own font: no symbol font that happens to have a glyph for NUL.
TEST_F(PdfTextFallbackPeer, NulKeepsTheTextsOwnFont) {
  const std::string path = Write("nul.pdf", {UnicodeString(u"a\0b", 3), "ab"});
  EXPECT_EQ(FontNames(path), std::vector<std::string>{"Arial"});
}

// A face that is not installed, on a line with Cyrillic, is written in the face the page draws
// it with (the PNG page's), evenly spaced and copied as it stands: not in a face of the East
// Asian code pages that Cyrillic shares.
TEST_F(PdfTextFallbackPeer, AMissingFaceIsWrittenInTheFaceThePageDraws) {
  const UnicodeString line = u"Book Antiqua: Hello \u041F\u0440\u0438\u0432\u0435\u0442 world";
  for (const char* missing : {"Book Antiqua", "Garamond"}) {
    SCOPED_TRACE(missing);
    platform::TFont font;
    font.SetName(missing);
    std::string drawn = platform::UTF16ToUTF8(platform::FindFontObject(font.Handle())->Typeface());
    drawn.erase(std::remove(drawn.begin(), drawn.end(), ' '), drawn.end());
    const std::string path = folder.File(std::string(missing) + ".pdf");
    peer::WriteWholeFile(path, engine.Write([&](TestPDFEngine& e) {
      auto item = MakeText(line, 40, 40, 14);
      item->Font.SetName(missing);
      item->Brush.SetStyle(platform::bsClear);
      e.Add(item);
    }));
    EXPECT_EQ(Extracted(path), platform::UTF16ToUTF8(line));
    const std::vector<std::string> names = FontNames(path);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_NE(name.find(drawn), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace ox_pdf_test
