// The /W array of a composite font holds each glyph's own advance from the font's hmtx table,
// scaled to 1000 units per em, whatever kerning the text around the glyph's first use had:
// qpdf gives the /W array and the embedded font program, whose head, hhea and hmtx tables are
// read here on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>

#include "platform/rtl/codepage.h"
#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/tool_runner.h"

namespace ox_pdf_test {
namespace {

std::uint32_t ReadBig(const std::string& data, std::size_t at, int bytes) {
  if (at + static_cast<std::size_t>(bytes) > data.size()) return 0;
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
  return value;
}

// The offset of a table of a plain TrueType file, 0 when absent.
std::size_t TableOffset(const std::string& font, const char* tag) {
  const std::uint32_t count = ReadBig(font, 4, 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
    if (font.compare(record, 4, tag) == 0) return ReadBig(font, record + 8, 4);
  }
  return 0;
}

// hmtx advance of a glyph in 1000 units per em.
double HmtxWidth(const std::string& font, std::uint32_t glyph) {
  const std::size_t head = TableOffset(font, "head"), hhea = TableOffset(font, "hhea"), hmtx = TableOffset(font, "hmtx");
  const std::uint32_t unitsPerEm = ReadBig(font, head + 18, 2), metrics = ReadBig(font, hhea + 34, 2);
  if (unitsPerEm == 0 || metrics == 0) return -1;
  const std::uint32_t entry = std::min(glyph, metrics - 1);
  return ReadBig(font, hmtx + 4 * static_cast<std::size_t>(entry), 2) * 1000.0 / unitsPerEm;
}

class PdfCidWidthsPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::FindTool("qpdf").empty()) GTEST_SKIP() << "qpdf is not installed";
    engine.SetBackgroundColor(platform::clNone);
    engine.Preferences().EmbedTrueTypeFonts = etfFull;
  }
  FixedClock clock;
  TestPDFEngine engine;
  peer::TempDir folder;
};

TEST_F(PdfCidWidthsPeer, WidthsAreTheFontsOwnAdvancesNotTheKernedOnes) {
  const std::string path = folder.File("kerned.pdf");
  // Pairs that Liberation Serif kerns (f., AV, Yo, Te, LT); the dash makes the run composite.
  const UnicodeString text = u"\u2013 f. ff. AVAW Yo Te LT Wolf, Taffy, \"f\" fly. VA. P. To";
  peer::WriteWholeFile(path, engine.Write([&](TestPDFEngine& e) {
    auto item = MakeText(text, 40, 40, 14);
    item->Font.SetName("Times New Roman");
    item->Brush.SetStyle(platform::bsClear);
    e.Add(item);
  }));
  const std::string qdf = folder.File("kerned.qdf");
  ASSERT_EQ(peer::RunTool({peer::FindTool("qpdf"), "--qdf", "--object-streams=disable", path, qdf}).exitCode, 0);
  const std::string body = peer::ReadWholeFile(qdf);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(body, m, std::regex(R"(/W \[([^\]]*(\][^\]]*)*?)\]\s*\n\s*/)"))) << body.substr(0, 4000);
  std::map<std::uint32_t, int> widths;
  const std::string w = m[1];
  const std::regex entry(R"((\d+)\s*\[\s*(-?\d+)\s*\])");
  for (auto it = std::sregex_iterator(w.begin(), w.end(), entry); it != std::sregex_iterator(); ++it)
    widths[static_cast<std::uint32_t>(std::stoul((*it)[1]))] = std::stoi((*it)[2]);
  ASSERT_GT(widths.size(), 15u) << w;
  ASSERT_TRUE(std::regex_search(body, m, std::regex(R"(/FontFile2 (\d+) 0 R)")));
  const peer::ToolResult program =
      peer::RunTool({peer::FindTool("qpdf"), "--show-object=" + std::string(m[1]), "--filtered-stream-data", qdf});
  ASSERT_EQ(program.exitCode, 0) << program.errors;
  for (const auto& [glyph, width] : widths)
    EXPECT_EQ(width, std::lround(HmtxWidth(program.output, glyph))) << "glyph " << glyph;
}

}  // namespace
}  // namespace ox_pdf_test
