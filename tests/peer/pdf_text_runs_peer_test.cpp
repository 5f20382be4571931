// Text runs of the PDF writer as outside programs read them: pdftotext gives back the exact words
// of metafile text whose shaping joins characters into one glyph (Latin ligatures, lam-alef) or
// adds marks to a base (decomposed accents), and its word boxes stand where the metafile's
// advances put them; pdftoppm shows text in a vertical-writing font as the page's own drawing
// shows it; a tab keeps a gap that pdftotext reads as a word break.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "tests/export/pdf/pdf_test_engine.h"
#include "export/core/support/font_services.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/text_placement.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/platform/font_test_support.h"
#include "tests/peer/tool_runner.h"

namespace ox_pdf_test {
namespace {

struct WordBox {
  double xMin, yMin, xMax, yMax;
  std::string text;
};

// The advances a page metafile records for the text, as the page lays it out (shaped, ligated,
// marks on their bases): one whole-pixel advance per character in logical order.
std::vector<double> PageAdvances(const UnicodeString& text, const std::string& fontName, Integer size, bool rtl) {
  using namespace platform;
  const std::u16string face = UTF8ToUTF16(fontName);
  const font_test::TFontDC dc(font_test::MakeLogFont(face.c_str(), -size * 96 / 72));
  const std::size_t n = text.size();
  std::vector<std::uint32_t> order(n);
  std::vector<std::int32_t> dx(n);
  GCP_RESULTSW results;
  results.lpOrder = order.data();
  results.lpDx = dx.data();
  SetTextAlign(dc.dc(), rtl ? platform::TA_RTLREADING : 0u);
  GetCharacterPlacementW(dc.dc(), text.data(), static_cast<int>(n), 0, &results,
                         GCP_REORDER | GCP_GLYPHSHAPE | GCP_LIGATE | GCP_DIACRITIC);
  std::vector<double> advances;
  for (std::size_t i = 0; i < n; ++i) advances.push_back(order[i] < n ? dx[order[i]] : 0);
  return advances;
}

class PdfTextRunsPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::FindTool("pdftotext").empty()) GTEST_SKIP() << "poppler-utils is not installed";
    engine.SetBackgroundColor(platform::clNone);
  }

  std::string WriteFile(const std::string& name, const std::function<void(TestPDFEngine&)>& draw) {
    const std::string path = folder.File(name);
    peer::WriteWholeFile(path, engine.Write(draw));
    return path;
  }

  static std::string Text(const std::string& path) {
    const peer::ToolResult result = peer::RunTool({peer::FindTool("pdftotext"), "-enc", "UTF-8", path, "-"});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    std::string text = result.output;
    while (!text.empty() && (text.back() == '\f' || text.back() == '\n')) text.pop_back();
    // Right-to-left text comes between embedding marks (U+202A..U+202E).
    return std::regex_replace(text, std::regex("\xE2\x80[\xAA-\xAE]"), "");
  }

  static std::vector<WordBox> Words(const std::string& path) {
    const peer::ToolResult result = peer::RunTool({peer::FindTool("pdftotext"), "-enc", "UTF-8", "-bbox", path, "-"});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<WordBox> boxes;
    for (auto it = std::sregex_iterator(result.output.begin(), result.output.end(), word); it != std::sregex_iterator();
         ++it)
      boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    return boxes;
  }

  FixedClock clock;
  TestPDFEngine engine;
  peer::TempDir folder;
};

// Metafile text whose glyphs are fewer or more than its characters: each word comes back whole
// and spans what the metafile's advances give it, not a pile of glyphs at its start.
TEST_F(PdfTextRunsPeer, MetafileTextOfLigaturesAndMarksKeepsItsWordsAndWidths) {
  struct Case {
    const char* name;
    UnicodeString text;
    std::string font;
    TBiDiMode mode;
  };
  const Case cases[] = {
      {"Latin ligatures", u"office fluffy \u2013 waffle", "DejaVu Serif", bdLeftToRight},
      {"lam-alef", u"\u0644\u0627 \u0633\u0644\u0627\u0645", "DejaVu Sans", bdRightToLeft},
      {"decomposed accents", u"cafe\u0301 nai\u0308ve", "DejaVu Sans", bdLeftToRight},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> advances = PageAdvances(c.text, c.font, 24, c.mode == bdRightToLeft);
    const std::string path = WriteFile("runs" + std::to_string(++n) + ".pdf", [&](TestPDFEngine& e) {
      auto item = MakeText(c.text, 40, 40, 24);
      item->Font.SetName(c.font);
      item->Brush.SetStyle(platform::bsClear);
      item->BiDiMode = c.mode;
      item->IsFromMetafile = true;
      item->CharSpaceArray = advances;
      e.Add(item);
    });
    EXPECT_EQ(Text(path), platform::UTF16ToUTF8(c.text));
    const std::vector<WordBox> boxes = Words(path);
    // A metafile's right-to-left line starts at the item's X too and spans all its advances.
    if (c.mode != bdLeftToRight) {
      double width = 0;
      for (const double a : advances) width += a;
      ASSERT_FALSE(boxes.empty());
      EXPECT_NEAR(boxes.front().xMin, 40 * 0.75, 1.0);
      EXPECT_NEAR(boxes.back().xMax, (40 + width) * 0.75, 1.5);
      continue;
    }
    // Left to right the words stand in order from the item's X (40 pixels, 30 points), each as
    // wide as its characters' advances (a point of room for the last glyph's side bearing).
    std::size_t index = 0;
    double x = 40;
    for (std::size_t start = 0; start < c.text.size(); ++index) {
      std::size_t end = c.text.find(u' ', start);
      if (end == UnicodeString::npos) end = c.text.size();
      double width = 0;
      for (std::size_t i = start; i < end; ++i) width += advances[i];
      ASSERT_LT(index, boxes.size());
      EXPECT_NEAR(boxes[index].xMin, x * 0.75, 1.0) << boxes[index].text;
      EXPECT_NEAR(boxes[index].xMax, (x + width) * 0.75, 1.5) << boxes[index].text;
      x += width + (end < c.text.size() ? advances[end] : 0);
      start = end + 1;
    }
  }
}

// The dark pixels of a page of the engine's size (816 x 1056), and the box around them.
struct Ink {
  static constexpr int kWidth = 816, kHeight = 1056;
  std::vector<bool> dark = std::vector<bool>(static_cast<std::size_t>(kWidth) * kHeight);
  int left = kWidth, top = kHeight, right = -1, bottom = -1;
  void Add(int x, int y) {
    dark[static_cast<std::size_t>(y) * kWidth + x] = true;
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  bool Near(int x, int y) const {
    for (int v = std::max(0, y - 1); v <= std::min(kHeight - 1, y + 1); ++v)
      for (int u = std::max(0, x - 1); u <= std::min(kWidth - 1, x + 1); ++u)
        if (dark[static_cast<std::size_t>(v) * kWidth + u]) return true;
    return false;
  }
  // The share of these dark pixels that `other` has within a pixel.
  double SharedWith(const Ink& other) const {
    std::size_t all = 0, shared = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (dark[static_cast<std::size_t>(y) * kWidth + x]) {
          ++all;
          if (other.Near(x, y)) ++shared;
        }
    return all == 0 ? 0 : static_cast<double>(shared) / static_cast<double>(all);
  }
};

// The first page as pdftoppm renders it at the engine's 96 pixels per inch.
Ink RenderedInk(const std::string& path) {
  const peer::ToolResult result =
      peer::RunTool({peer::FindTool("pdftoppm"), "-r", "96", "-f", "1", "-l", "1", "-gray", path});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  // "P5" width height 255, one blank after each, then one byte a pixel.
  std::istringstream header(result.output);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  header >> magic >> width >> height >> maxValue;
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  Ink ink;
  for (int y = 0; y < std::min(height, Ink::kHeight); ++y)
    for (int x = 0; x < std::min(width, Ink::kWidth); ++x) {
      const std::size_t at = start + static_cast<std::size_t>(y) * width + x;
      if (at < result.output.size() && static_cast<unsigned char>(result.output[at]) < 128) ink.Add(x, y);
    }
  return ink;
}

// The item drawn as the page's raster drawing draws text (its font, turned by its angle).
Ink PageInk(const ToxTextItem& item) {
  platform::TBitmap page(Ink::kWidth, Ink::kHeight, platform::pf24bit);
  platform::TCanvas& canvas = *page.Canvas();
  canvas.Brush().SetColor(platform::clWhite);
  canvas.FillRect(platform::TRect{0, 0, Ink::kWidth, Ink::kHeight});
  canvas.Font().Assign(item.Font);
  canvas.Font().SetOrientation(item.RotationAngle * 10);
  canvas.Brush().SetStyle(platform::bsClear);
  canvas.TextOut(static_cast<Integer>(item.X), static_cast<Integer>(item.Y), item.Lines.Get(0));
  Ink ink;
  for (int y = 0; y < Ink::kHeight; ++y)
    for (int x = 0; x < Ink::kWidth; ++x)
      if ((platform::ColorToRGB(page.GetPixel(x, y)) & 0xFF) < 128) ink.Add(x, y);
  return ink;
}

// Text in a vertical-writing font (its name starting with an at sign) shows on the PDF page as
// the page's own drawing shows it: glyphs upright on the text's line, the line along the item's
// angle (across the page, or turned to run downwards).
TEST_F(PdfTextRunsPeer, VerticalFontTextShowsAsThePageDrawsIt) {
  if (peer::FindTool("pdftoppm").empty()) GTEST_SKIP() << "pdftoppm is not installed";
  const UnicodeString family = platform::FamilyForCodePages(1u << 18);
  if (family.empty()) GTEST_SKIP() << "no Chinese font";
  for (const Integer angle : {0, 270}) {
    SCOPED_TRACE(angle);
    auto item = MakeText(u"\u4F60\u597D\u4E16\u754C", 200, 200, 24);
    item->Font.SetName("@" + platform::UTF16ToUTF8(family));
    item->Brush.SetStyle(platform::bsClear);
    item->RotationAngle = angle;
    const Ink page = PageInk(*item);
    const Ink pdf = RenderedInk(WriteFile("vertical" + std::to_string(angle) + ".pdf", [&](TestPDFEngine& e) { e.Add(item); }));
    EXPECT_NEAR(pdf.left, page.left, 3);
    EXPECT_NEAR(pdf.top, page.top, 3);
    EXPECT_NEAR(pdf.right, page.right, 3);
    EXPECT_NEAR(pdf.bottom, page.bottom, 3);
    // The same strokes, not glyphs of the same size lying on their side.
    EXPECT_GT(page.SharedWith(pdf), 0.85);
    EXPECT_GT(pdf.SharedWith(page), 0.85);
  }
}

// A tab inside a text given to the engine keeps a gap of at least a space between its
// neighbours, and text extraction reads the two words apart.
TEST_F(PdfTextRunsPeer, TabInATextKeepsAGap) {
  const std::string path = WriteFile("tab.pdf", [](TestPDFEngine& e) {
    e.Font().SetName("Arial");
    e.Font().SetSize(24);
    e.TextOut(40, 40, u"tab\tstop");
  });
  EXPECT_TRUE(std::regex_match(Text(path), std::regex("tab[ \t]+stop"))) << Text(path);
  const std::vector<WordBox> boxes = Words(path);
  ASSERT_EQ(boxes.size(), 2u);
  platform::TFont font;
  font.SetName("Arial");
  font.SetSize(24);
  const double space = GetTextExtent(u" ", font).cx * 0.75;
  EXPECT_GE(boxes[1].xMin - boxes[0].xMax, space * 0.9);
}

}  // namespace
}  // namespace ox_pdf_test
