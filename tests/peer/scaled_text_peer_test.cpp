// Text scaled horizontally (RTF's \charscalex, a text style's CharScale) as the page lays it out,
// in every output: at 50 % the glyphs are half as wide and stand side by side, at 200 % twice as
// wide and touch as the face's letters do. Each scaled line follows the same text unscaled: the
// scaled words' ink is about half (twice) as wide as theirs, the words keep their gaps (the
// scaled text's ink ends before the next word's begins, no letter stands alone) and the unscaled
// word after them keeps its width. Checked on the screen, in our PNG and BMP pages, in
// poppler's picture of our PDF (and its text, word for word), in librsvg's and Chromium's
// pictures of our SVG page, in Chromium's of our HTML page, in LibreOffice's pictures of our
// EMF and WMF pages and in poppler's picture of LibreOffice's PDF of our RTF page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "tests/peer/chromium.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/page_pictures.h"
#include "tests/peer/tool_runner.h"

namespace scaled_text_peer {
namespace {

// Arial at 24 points (an em of 32 pixels at 96 pixels per inch).
constexpr const char* kDocument =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs48\n"
    "\\pard scaleWidth50 half back\\par\n"
    "\\pard {\\charscalex50 scaleWidth50 half} back\\par\n"
    "\\pard double wide end\\par\n"
    "\\pard {\\charscalex200 double wide} end\\par\n"
    "}\n";
// Arial's ascenders (of "l", "h", "b", "W"; the lines have no descenders) stand this share of
// an em high: a picture's em, whatever its resolution, from the first line's ink.
constexpr double kAscenderEm = 0.716;

// A run of ink columns on a line: a word, when the gaps between words are asked for.
struct TInkRun {
  int left = 0, right = 0;  // right past the last inked column
  int ink = 0;              // inked pixels
  int Width() const { return right - left; }
};

struct TInkLine {
  int top = 0, bottom = 0;
  std::vector<int> columnInk;  // inked pixels of each column of the picture
};

using TDarkPixel = std::function<bool(int x, int y)>;

// The lines of ink above the page's footer, top to bottom.
std::vector<TInkLine> InkLines(int width, int height, const TDarkPixel& dark) {
  std::vector<TInkLine> lines;
  bool inLine = false;
  for (int y = 0; y < height * 85 / 100; ++y) {
    std::vector<int> columns(static_cast<std::size_t>(width), 0);
    bool any = false;
    for (int x = 0; x < width; ++x)
      if (dark(x, y)) columns[static_cast<std::size_t>(x)] = 1, any = true;
    if (!any) {
      inLine = false;
      continue;
    }
    if (!inLine) lines.push_back(TInkLine{y, y, std::vector<int>(static_cast<std::size_t>(width), 0)});
    inLine = true;
    TInkLine& line = lines.back();
    line.bottom = y + 1;
    for (int x = 0; x < width; ++x) line.columnInk[static_cast<std::size_t>(x)] += columns[static_cast<std::size_t>(x)];
  }
  return lines;
}

// The runs of ink of a line that blank gaps of at least `gap` columns part.
std::vector<TInkRun> Words(const TInkLine& line, double gap) {
  std::vector<TInkRun> words;
  int blank = static_cast<int>(std::ceil(gap));
  for (int x = 0; x < static_cast<int>(line.columnInk.size()); ++x) {
    const int ink = line.columnInk[static_cast<std::size_t>(x)];
    if (ink == 0) {
      ++blank;
      continue;
    }
    if (blank >= gap) words.push_back(TInkRun{x, x, 0});
    blank = 0;
    words.back().right = x + 1;
    words.back().ink += ink;
  }
  return words;
}

// Words first to last (inclusive) as one run.
TInkRun Span(const std::vector<TInkRun>& words, std::size_t first, std::size_t last) {
  TInkRun span{words[first].left, words[last].right, 0};
  for (std::size_t i = first; i <= last; ++i) span.ink += words[i].ink;
  return span;
}

// The four lines of the document as a reader drew them.
void ExpectScaledLines(const std::vector<TInkLine>& lines, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(lines.size(), 4u);
  const double em = (lines[0].bottom - lines[0].top) / kAscenderEm;
  const auto words = [em](const TInkLine& line, double gapEm) { return Words(line, gapEm * em); };
  // Arial's letters stand a tenth of an em apart at most, its words three tenths: a gap of a
  // fifth of an em parts the words of the unscaled lines. At 50 % the words stand nearly a fifth
  // of an em apart and the letters under a twentieth (those of the unscaled "back" a tenth); at
  // 200 % letters stand up to three tenths apart, the words six tenths ("end", unscaled, less
  // than half an em after "wide", stays with it).
  const std::vector<TInkRun> own = words(lines[0], 0.2), half = words(lines[1], 0.14);
  const std::vector<TInkRun> plain = words(lines[2], 0.2), wide = words(lines[3], 0.5);
  ASSERT_EQ(own.size(), 3u) << "scaleWidth50 half back";
  ASSERT_EQ(plain.size(), 3u) << "double wide end";
  // "scaleWidth50" and "half" at 50 % stand apart from each other and from "back".
  ASSERT_EQ(half.size(), 3u) << "[scaleWidth50 half at 50 %] back";
  // "double" at 200 % stands apart from "wide", with no letter standing alone.
  ASSERT_EQ(wide.size(), 2u) << "[double wide at 200 %] end";

  const TInkRun scaledHalf = Span(half, 0, 1), ownHalf = Span(own, 0, 1);
  EXPECT_NEAR(static_cast<double>(scaledHalf.Width()) / ownHalf.Width(), 0.5, 0.08) << "ink extent at 50 %";
  EXPECT_NEAR(static_cast<double>(scaledHalf.ink) / ownHalf.ink, 0.5, 0.12) << "ink at 50 %";
  EXPECT_NEAR(static_cast<double>(wide[0].Width()) / plain[0].Width(), 2.0, 0.2) << "ink extent at 200 %";
  EXPECT_NEAR(static_cast<double>(wide[0].ink) / plain[0].ink, 2.0, 0.4) << "ink at 200 %";

  // The unscaled word keeps its width, and glyphs keep their height.
  EXPECT_NEAR(half[2].Width(), own[2].Width(), 1 + em / 16) << "back";
  EXPECT_NEAR(lines[1].bottom - lines[1].top, lines[0].bottom - lines[0].top, 1 + em / 16);
  EXPECT_NEAR(lines[3].bottom - lines[3].top, lines[2].bottom - lines[2].top, 1 + em / 16);
}

bool Dark(platform::TColor c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128; }

std::vector<TInkLine> InkLines(const platform::TBitmap& page) {
  return InkLines(page.Width(), page.Height(), [&page](int x, int y) { return Dark(page.GetPixel(x, y)); });
}

// A page picture the platform reads (PNG, BMP).
std::vector<TInkLine> InkLines(const std::string& file) {
  platform::TBitmap page;
  if (file.ends_with(".png")) {
    platform::TPngImage picture;
    platform::TFileStream stream(file, platform::fmOpenRead);
    picture.LoadFromStream(stream);
    page.Assign(picture);
  } else {
    page.LoadFromFile(file);
  }
  return InkLines(page);
}

class ScaledTextPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(kExportDocument.empty()) << "export_document is not built (ZT_BUILD_BENCH)";
    peer::WriteWholeFile(dir.File("scaled.rtf"), kDocument);
  }

  // The document exported as the demo's Export Report does into `name` in the folder.
  std::string Exported(const std::string& name) {
    const std::string file = dir.File(name);
    const peer::ToolResult run = peer::RunTool({kExportDocument, dir.File("scaled.rtf"), file});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    return file;
  }

  const std::string kExportDocument = peer::ExportDocumentProgram();
  peer::TempDir dir;
};

TEST_F(ScaledTextPeer, TheScreenDrawsScaledGlyphs) {
  peer::TEditorDocument doc(kDocument, dir);
  ASSERT_TRUE(doc.loaded);
  nmb::TNimbaraEdit& edit = *doc.edit;
  platform::TBitmap screen;
  screen.SetSize(edit.PageWidth100Pix(), edit.PageHeight100Pix());
  edit.DrawPage(1, screen.Width(), screen.Height(), 0, 0, screen.Canvas(), true, true, false);
  ExpectScaledLines(InkLines(screen), "the screen");
}

TEST_F(ScaledTextPeer, ThePageImagesDrawScaledGlyphs) {
  // One file a page: the first page's name has its number.
  Exported("scaled.png");
  ExpectScaledLines(InkLines(dir.File("scaled1.png")), "our PNG page");
  Exported("scaled.bmp");
  ExpectScaledLines(InkLines(dir.File("scaled1.bmp")), "our BMP page");
}

TEST_F(ScaledTextPeer, ThePdfDrawsAndReadsScaledText) {
  const std::string pdf = Exported("scaled.pdf");
  ASSERT_TRUE(peer::PdfPagePicture(pdf, dir.File("pdf.png")));
  ExpectScaledLines(InkLines(dir.File("pdf.png")), "poppler's picture of the PDF");
  const peer::ToolResult text = peer::RunTool({peer::FindTool("pdftotext"), "-enc", "UTF-8", pdf, "-"});
  ASSERT_EQ(text.exitCode, 0) << text.errors;
  std::istringstream in(text.output);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line != "1" && line != "\f") lines.push_back(line);
  const std::vector<std::string> expected = {"scaleWidth50 half back", "scaleWidth50 half back", "double wide end",
                                             "double wide end"};
  EXPECT_EQ(lines, expected) << text.output;
}

TEST_F(ScaledTextPeer, TheSvgPageDrawsScaledGlyphs) {
  Exported("scaled.svg");
  const std::string svg = dir.File("scaled1.svg");
  const peer::ToolResult rsvg = peer::RunTool({"rsvg-convert", "-b", "white", "-o", dir.File("rsvg.png"), svg});
  ASSERT_TRUE(rsvg.started) << "rsvg-convert is missing; scripts/setup_tests installs librsvg2-bin";
  ASSERT_EQ(rsvg.exitCode, 0) << rsvg.errors;
  ExpectScaledLines(InkLines(dir.File("rsvg.png")), "librsvg");
  ASSERT_TRUE(peer::ChromiumScreenshot(svg, dir.File("chromium.png"), 816, 1056, dir));
  ExpectScaledLines(InkLines(dir.File("chromium.png")), "Chromium");
}

TEST_F(ScaledTextPeer, TheHtmlPageDrawsScaledGlyphs) {
  peer::TEditorDocument doc(kDocument, dir);
  ASSERT_TRUE(doc.loaded);
  ASSERT_TRUE(peer::HtmlPagePicture(doc, dir, dir.File("html.png")));
  ExpectScaledLines(InkLines(dir.File("html.png")), "Chromium's picture of the HTML page");
}

TEST_F(ScaledTextPeer, TheMetafilePagesKeepTheFontsWidth) {
  for (const char* kind : {"emf", "wmf"}) {
    Exported(std::string("scaled.") + kind);
    const std::string picture = peer::LibreOfficeConvert(dir.File(std::string("scaled1.") + kind), "png", dir);
    ASSERT_FALSE(picture.empty());
    ExpectScaledLines(InkLines(picture), std::string("LibreOffice's picture of the ") + kind);
  }
}

TEST_F(ScaledTextPeer, TheRtfPageKeepsTheScale) {
  const std::string pdf = peer::LibreOfficeConvert(Exported("scaled.rtf"), "pdf", dir);
  ASSERT_FALSE(pdf.empty());
  ASSERT_TRUE(peer::PdfPagePicture(pdf, dir.File("rtf.png")));
  ExpectScaledLines(InkLines(dir.File("rtf.png")), "LibreOffice's picture of the RTF");
}

}  // namespace
}  // namespace scaled_text_peer
