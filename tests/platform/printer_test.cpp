// The printer: its device context's capabilities for a paper and orientation, and the life of a
// print job (refusals, pages, the written file, abort, the hand-off to the system's printing).
#include "platform/printing/printer.h"
#include "platform/ui/print_job_request.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/pen_brush.h"
#include "platform/printing/printer_dc.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/headless_backend.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TPrinterSetup setup;
    setup.PixelsPerInchX = setup.PixelsPerInchY = 100;
    setup.MarginLeft = 10;
    setup.MarginTop = 20;
    setup.MarginRight = 30;
    setup.MarginBottom = 40;
    Printer().SetSetup(setup);
    Printer().SetOrientation(TPaperOrientation::Portrait);
    Printer().SetInstalled(true);
    Printer().SetFileName(dir.File("job.pdf"));
  }
  void TearDown() override {
    Printer().Abort();
    Printer().SetSetup(TPrinterSetup{});
    Printer().SetFileName({});
    Printer().OnJobDone = nullptr;
    Printer().SendToSystem = true;
    SetUiBackend(nullptr);
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  zt_test::TempDir dir;
};

TEST_F(PrinterTest, DeviceCapsFollowThePaperAndTheOrientation) {
  struct Case {
    TPaperOrientation orientation;
    int physicalWidth, physicalHeight, offsetX, offsetY, horzRes, vertRes;
  };
  // A4 at 100 pixels per inch is 827 x 1169; landscape swaps the axes and the border's sides.
  for (const Case& c : {Case{TPaperOrientation::Portrait, 827, 1169, 10, 20, 787, 1109},
                        Case{TPaperOrientation::Landscape, 1169, 827, 20, 10, 1109, 787}}) {
    SCOPED_TRACE(static_cast<int>(c.orientation));
    Printer().SetOrientation(c.orientation);
    HDC dc = Printer().Handle();
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 100);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.physicalWidth);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.physicalHeight);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), c.offsetX);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), c.offsetY);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.horzRes);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.vertRes);
    EXPECT_EQ(Printer().PageWidth(), c.horzRes);
    EXPECT_EQ(Printer().PageHeight(), c.vertRes);
    EXPECT_EQ(Printer().Canvas()->Handle(), dc);
  }
}

TEST_F(PrinterTest, AJobIsRefusedWithoutPrinterOrFileAndCannotNest) {
  Printer().SetInstalled(false);
  EXPECT_EQ(Printer().PrinterCount(), 0);
  EXPECT_THROW(Printer().BeginDoc(), EPrinter);
  Printer().SetInstalled(true);
  Printer().SetFileName({});
  EXPECT_THROW(Printer().BeginDoc(), EPrinter);
  EXPECT_FALSE(Printer().Printing());
  EXPECT_THROW(Printer().NewPage(), EPrinter);
  EXPECT_THROW(Printer().EndDoc(), EPrinter);

  Printer().SetFileName(dir.File("job.pdf"));
  Printer().BeginDoc();
  EXPECT_THROW(Printer().BeginDoc(), EPrinter);
  // The paper cannot change under a running job.
  EXPECT_THROW(Printer().SetOrientation(TPaperOrientation::Landscape), EPrinter);
  EXPECT_THROW(Printer().SetSetup(TPrinterSetup{}), EPrinter);
  EXPECT_TRUE(Printer().Printing());
}

TEST_F(PrinterTest, PagesAreCountedAndTheFileIsWrittenAtTheEnd) {
  std::vector<std::string> done;
  Printer().OnJobDone = [&](const std::string& file) { done.push_back(file); };
  const int jobs = Printer().JobsStarted();
  Printer().BeginDoc();
  EXPECT_EQ(Printer().JobsStarted(), jobs + 1);
  EXPECT_EQ(Printer().PageNumber(), 1);
  Printer().Canvas()->TextOut(50, 50, u"first");
  // Nothing is on disk before EndDoc.
  EXPECT_FALSE(std::filesystem::exists(dir.File("job.pdf")));
  Printer().NewPage();
  EXPECT_EQ(Printer().PageNumber(), 2);
  Printer().EndDoc();
  EXPECT_FALSE(Printer().Printing());
  EXPECT_EQ(Printer().PageNumber(), 0);
  EXPECT_EQ(done, std::vector<std::string>{dir.File("job.pdf")});
  const std::string pdf = Read(dir.File("job.pdf"));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // Only the file itself: the temporary one was renamed into place.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"job.pdf"});
}

// A page's drawing reaches its pixels lazily (text that may be written as glyphs waits until
// something draws over it or reads it): whatever order the drawing comes in, what is read back
// is what a plain raster surface shows for the same calls.
TEST_F(PrinterTest, APageReadsBackWhatARasterSurfaceShowsForTheSameDrawing) {
  const int width = Printer().PageWidth(), height = Printer().PageHeight();
  // Each case draws onto a context; the printer page and the surface get the same calls.
  using TDrawing = std::function<void(HDC)>;
  const auto text = [](HDC dc, int x, int y, const std::u16string& words) {
    const HFONT font = CreateFontW(-30, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, x, y, 0, nullptr, words.data(), static_cast<int>(words.size()), nullptr);
    SelectObject(dc, old);
    DeleteObject(font);
  };
  const auto fill = [](HDC dc, const TRect& r, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  };
  const auto line = [](HDC dc, int x0, int y, int x1) {
    const HPEN pen = CreatePen(PS_SOLID, 2, 0x0000FF);
    const HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y, nullptr);
    LineTo(dc, x1, y);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  const std::vector<std::pair<const char*, TDrawing>> cases = {
      {"text on bare paper", [&](HDC dc) { text(dc, 40, 40, u"Plain words"); }},
      {"text on a white page background",
       [&](HDC dc) {
         fill(dc, {0, 0, width, height}, 0xFFFFFF);
         text(dc, 40, 300, u"Over the background");
       }},
      {"a line under text drawn before it",
       [&](HDC dc) {
         text(dc, 40, 500, u"Underlined");
         line(dc, 40, 530, 200);
       }},
      {"white over part of a word, and beside another",
       [&](HDC dc) {
         fill(dc, {0, 0, width, height}, 0xFFFFFF);
         text(dc, 40, 700, u"Half hidden");
         text(dc, 300, 700, u"Untouched");
         fill(dc, {60, 690, 120, 760}, 0xFFFFFF);
         fill(dc, {290, 760, 500, 780}, 0xFFFFFF);
       }},
      {"words over words",
       [&](HDC dc) {
         text(dc, 40, 900, u"Underneath");
         fill(dc, {40, 905, 90, 915}, 0x00FF00);
         text(dc, 50, 905, u"On top");
       }},
  };
  Printer().BeginDoc();
  for (const auto& [name, draw] : cases) {
    SCOPED_TRACE(name);
    HDC page = Printer().Handle();
    draw(page);
    const HDC surface = CreateSurfaceDC(width, height);
    fill(surface, {0, 0, width, height}, 0xFFFFFF);
    draw(surface);
    // The page through a blit (the whole of it) and one pixel (after the blit, by GetPixel).
    const HDC copy = CreateSurfaceDC(width, height);
    BitBlt(copy, 0, 0, width, height, page, 0, 0, SRCCOPY);
    int differing = 0;
    for (int y = 0; y < height; y += 1)
      for (int x = 0; x < width; ++x)
        if ((GetPixel(copy, x, y) & 0xFFFFFF) != (GetPixel(surface, x, y) & 0xFFFFFF)) ++differing;
    EXPECT_EQ(differing, 0);
    DeleteDC(copy);
    DeleteDC(surface);
    Printer().NewPage();
  }
  Printer().EndDoc();
}

// A line of text drawn in a face of a charset 40 pixels high at (40, 40), as glyphs or left in the
// page image under a fill drawn over it, as the printer reads it: the text of its glyph runs and of
// the runs beneath the image, how many there are of each, and the glyphs of each glyph run.
struct TReadLine {
  std::string read;
  std::size_t glyphRuns = 0, coveredRuns = 0;
  std::vector<std::size_t> glyphs;
};

TReadLine PrintedLine(const char16_t* face, std::uint32_t charset, const std::u16string& text, bool covered) {
  const HDC dc = Printer().CreateDC();
  auto& printer = static_cast<TPrinterDC&>(*dc);
  const HFONT font = CreateFontW(-40, 0, 0, 0, 400, 0, 0, 0, charset, 0, 0, 0, 0, face);
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  ExtTextOutW(dc, 40, 40, 0, nullptr, text.data(), static_cast<int>(text.size()), nullptr);
  if (covered) {
    const HBRUSH brush = CreateSolidBrush(0x00FF00);
    const TRect over{30, 30, 500, 100};
    FillRect(dc, &over, brush);
    DeleteObject(brush);
  }
  const TPrinterDC::TPrintedText printed = printer.TakeOutGlyphRuns();
  TReadLine line;
  for (const TPrintedGlyphRun* run : printed.glyphs) {
    line.glyphs.push_back(run->glyphs.size());
    for (const TPrintedGlyph& glyph : run->glyphs) line.read += glyph.utf8;
  }
  for (const TPrinterTextRun* run : printed.covered) line.read += run->utf8;
  line.glyphRuns = printed.glyphs.size();
  line.coveredRuns = printed.covered.size();
  SelectObject(dc, oldFont);
  DeleteObject(font);
  DeleteDC(dc);
  return line;
}

// Text in a symbol face reads as the characters the page shows for its codes, whether it is
// written as glyphs or left in the page image under a fill drawn over it: the Symbol font's
// letters as Greek letters, Wingdings' and the Dingbats layout's codes as their dingbats, a
// private-use code as well as a letter.
TEST_F(PrinterTest, SymbolFaceTextReadsAsTheCharactersItShows) {
  struct Case {
    const char16_t* face;
    std::u16string codes;
    std::string shown;
  };
  const Case cases[] = {
      {u"Symbol", u"abg", "\u03B1\u03B2\u03B3"},
      {u"Wingdings", u"J", "\u263A"},
      {u"Zapf Dingbats", u"4", "\u2714"},
      {u"Zapf Dingbats", u"\uF041", "\u2721"},
  };
  for (const Case& c : cases) {
    for (const bool covered : {false, true}) {
      SCOPED_TRACE(UTF16ToUTF8(c.face) + (covered ? " under a fill" : " as glyphs"));
      const TReadLine line = PrintedLine(c.face, SYMBOL_CHARSET, c.codes, covered);
      EXPECT_EQ(line.read, c.shown);
      EXPECT_EQ(line.coveredRuns, covered ? 1u : 0u);
      EXPECT_EQ(line.glyphRuns, covered ? 0u : 1u);
    }
  }
}

// The text of a line the page broke in a word (a soft hyphen at its end, a zero-width space where
// a soft hyphen did not break it) reads as the page shows it, whether written as glyphs or left
// in the page image under a fill: the hyphen, and nothing for the zero-width space. The glyphs
// stay those of every character drawn.
TEST_F(PrinterTest, SoftHyphensReadAsThePageShowsThem) {
  const std::u16string text = u"dampf\u200Bschiff\u00AD";
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "under a fill" : "as glyphs");
    const TReadLine line = PrintedLine(u"Liberation Sans", ANSI_CHARSET, text, covered);
    EXPECT_EQ(line.read, "dampfschiff-");
    EXPECT_EQ(line.coveredRuns, covered ? 1u : 0u);
    EXPECT_EQ(line.glyphs, covered ? std::vector<std::size_t>{} : std::vector<std::size_t>{text.size()});
  }
}

// A long job holds no PDF in memory: each finished page is already in a temporary file beside
// the target, which EndDoc renames into place (and Abort removes).
TEST_F(PrinterTest, FinishedPagesAreOnDiskWhileTheJobRuns) {
  const auto written = [&] {
    const std::vector<std::string> files = dir.Files();
    if (files.size() != 1 || !files[0].starts_with("job.pdf.tmp-")) return std::uintmax_t{0};
    return std::filesystem::file_size(dir.File(files[0]));
  };
  for (bool abort : {false, true}) {
    SCOPED_TRACE(abort);
    std::filesystem::remove(dir.File("job.pdf"));
    Printer().BeginDoc();
    Printer().Canvas()->TextOut(50, 50, u"first");
    Printer().NewPage();
    const std::uintmax_t afterFirst = written();
    EXPECT_GT(afterFirst, 0u);
    Printer().Canvas()->TextOut(50, 50, u"second");
    Printer().NewPage();
    EXPECT_GT(written(), afterFirst);
    if (abort) {
      Printer().Abort();
      EXPECT_TRUE(dir.Files().empty());
    } else {
      Printer().EndDoc();
      EXPECT_EQ(dir.Files(), std::vector<std::string>{"job.pdf"});
    }
  }
}

TEST_F(PrinterTest, AbortLeavesNoFileAndTheNextJobStartsFresh) {
  Printer().BeginDoc();
  Printer().Canvas()->TextOut(10, 10, u"dropped");
  Printer().Abort();
  EXPECT_TRUE(Printer().Aborted());
  EXPECT_FALSE(Printer().Printing());
  EXPECT_TRUE(dir.Files().empty());
  Printer().BeginDoc();
  EXPECT_FALSE(Printer().Aborted());
  // The new job's page is blank: the aborted drawing is gone.
  EXPECT_EQ(GetPixel(Printer().Handle(), 12, 12), 0xFFFFFFu);
  Printer().EndDoc();
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"job.pdf"});
}

TEST_F(PrinterTest, AnUnwritableFileFailsTheJobWithoutLeavingItRunning) {
  Printer().SetFileName(dir.File("missing/job.pdf"));
  Printer().BeginDoc();
  EXPECT_THROW(Printer().EndDoc(), EPrinter);
  EXPECT_FALSE(Printer().Printing());
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

// The page content of a one-page job's PDF: the streams of the page's /Contents, inflated.
std::string PageContent(const std::string& pdf) {
  std::string content;
  for (std::size_t at = pdf.find("stream\n"); at != std::string::npos; at = pdf.find("stream\n", at + 1)) {
    if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) continue;
    const std::size_t dict = pdf.rfind("<<", at);
    const std::size_t start = at + 7, end = pdf.find("endstream", start);
    if (dict == std::string::npos || end == std::string::npos) break;
    const std::string header = pdf.substr(dict, at - dict);
    if (header.find("/Type") != std::string::npos || header.find("/Subtype") != std::string::npos ||
        header.find("/Length1") != std::string::npos)
      continue;
    std::string out(1 << 20, '\0');
    uLongf size = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(pdf.data() + start),
                   end - start) != Z_OK)
      continue;
    out.resize(size);
    if (out.find("BT") != std::string::npos || out.find(" Do") != std::string::npos) content += out;
  }
  return content;
}

// What a page's content draws: its text objects, those of them whose glyphs put ink on the page
// (filled in a colour other than the paper's white, in a render mode that fills or strokes), its
// images and its rectangles. The fill colour and render mode are followed through q and Q.
struct TPageDrawing {
  int texts = 0, inkedTexts = 0, images = 0, rectangles = 0;
  bool operator==(const TPageDrawing&) const = default;
};
void PrintTo(const TPageDrawing& d, std::ostream* os) {
  *os << d.texts << " texts, " << d.inkedTexts << " inked, " << d.images << " images, " << d.rectangles << " rectangles";
}
TPageDrawing DrawingOf(const std::string& content) {
  struct TState {
    bool whiteFill = false;
    int renderMode = 0;
  };
  std::vector<TState> saved;
  TState state;
  TPageDrawing drawing;
  std::vector<std::string> operands;
  std::istringstream in(content);
  for (std::string token; in >> token;) {
    if (token == "q") {
      saved.push_back(state);
    } else if (token == "Q" && !saved.empty()) {
      state = saved.back();
      saved.pop_back();
    } else if (token == "rg" && operands.size() >= 3) {
      state.whiteFill = std::all_of(operands.end() - 3, operands.end(), [](const std::string& v) { return std::stod(v) == 1; });
    } else if (token == "g" && !operands.empty()) {
      state.whiteFill = std::stod(operands.back()) == 1;
    } else if (token == "Tr" && !operands.empty()) {
      state.renderMode = std::stoi(operands.back());
    } else if (token.ends_with("Tj") || token.ends_with("TJ")) {
      ++drawing.texts;
      const bool marks = state.renderMode != 3 && state.renderMode != 7;
      if (marks && !state.whiteFill) ++drawing.inkedTexts;
    } else if (token == "Do") {
      ++drawing.images;
    } else if (token == "re") {
      ++drawing.rectangles;
    }
    const bool number = !token.empty() && (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' || token[0] == '.');
    if (number)
      operands.push_back(token);
    else
      operands.clear();
  }
  return drawing;
}

// A one-page job into `file` whose drawing `draw` makes with a 40-pixel font of `face` selected
// and a transparent background; the page's content.
std::string PrintedPage(const std::string& file, const char16_t* face, const std::function<void(HDC)>& draw) {
  Printer().BeginDoc();
  const HDC dc = Printer().Handle();
  const HFONT font = CreateFontW(-40, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, face);
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  draw(dc);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  Printer().EndDoc();
  std::ifstream in(file, std::ios::binary);
  return PageContent({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// Text that drawing after it covers is written beneath the page image for searching only: it never
// shows, neither under a fill the page image holds nor where the page image, all paper there, is
// left out (a white fill over words on bare paper). Text nothing covers is written as glyphs in its
// colour.
TEST_F(PrinterTest, TextCoveredByLaterDrawingNeverShows) {
  struct Case {
    const char* name;
    COLORREF fill;  // over the words; none for words left alone
    TPageDrawing expected;
  };
  const Case cases[] = {
      {"under a white fill on bare paper", 0xFFFFFF, {1, 0, 0, 0}},
      {"under a grey fill", 0xC0C0C0, {1, 0, 1, 0}},
      {"left alone", CLR_INVALID, {1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content = PrintedPage(dir.File("job.pdf"), u"Arial", [&](HDC dc) {
      const std::u16string words = u"Hidden words";
      ExtTextOutW(dc, 40, 40, 0, nullptr, words.data(), static_cast<int>(words.size()), nullptr);
      if (c.fill != CLR_INVALID) {
        const HBRUSH brush = CreateSolidBrush(c.fill);
        const TRect over{30, 30, 400, 100};
        FillRect(dc, &over, brush);
        DeleteObject(brush);
      }
    });
    EXPECT_EQ(DrawingOf(content), c.expected) << content;
  }
}

// Text clipped to its own cell, as a page draws a note's number, is written as glyphs when the
// clip cuts none of its ink, and stays in the page image when it does; a straight rule of one
// colour, as a page draws the line above its footnotes or under words, is written as a rectangle
// (the words it touches as glyphs), a slanted line stays in the image.
TEST_F(PrinterTest, TextInItsCellAndStraightRulesAreWrittenAsGlyphsAndRectangles) {
  enum TClip { kNone, kCell, kTopHalf };
  struct Case {
    const char* name;
    TClip clip;
    int lineDx, lineDy;  // a line from (40, 120) by these; none when both are 0
    TPageDrawing expected;
  };
  const Case cases[] = {
      {"a number in its cell", kCell, 0, 0, {1, 1, 0, 0}},
      {"a number its clip cuts", kTopHalf, 0, 0, {1, 0, 1, 0}},
      {"a rule across", kNone, 200, 0, {1, 1, 0, 1}},
      {"a rule down", kNone, 0, 60, {1, 1, 0, 1}},
      {"a slanted line", kNone, 200, 60, {1, 1, 1, 0}},
      {"a number and a rule touching it", kNone, 0, 0, {1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content = PrintedPage(dir.File("job.pdf"), u"Times New Roman", [&](HDC dc) {
      const std::u16string number = u"2";
      TSize size{};
      GetTextExtentPoint32W(dc, number.data(), 1, &size);
      const TRect cell{40, 40, 40 + size.cx, 40 + (c.clip == kTopHalf ? size.cy / 2 : size.cy)};
      ExtTextOutW(dc, 40, 40, c.clip == kNone ? 0 : ETO_CLIPPED, c.clip == kNone ? nullptr : &cell, number.data(), 1,
                  nullptr);
      // Without a line of its own, the rule runs along the number's foot, as a drawn underline does.
      const bool under = !c.lineDx && !c.lineDy && c.expected.rectangles;
      if (!c.lineDx && !c.lineDy && !under) return;
      const HPEN pen = CreatePen(PS_SOLID, 1, 0);
      const HGDIOBJ oldPen = SelectObject(dc, pen);
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      const int y = under ? 40 + tm.tmAscent + 1 : 120;
      MoveToEx(dc, 40, y, nullptr);
      LineTo(dc, 40 + (under ? size.cx : c.lineDx), y + c.lineDy);
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    });
    EXPECT_EQ(DrawingOf(content), c.expected) << content;
  }
}

// A back end whose printing logs the jobs it gets (the file on disk by then) and answers as if
// the user printed or cancelled.
class TPrintingBackend : public THeadlessBackend {
 public:
  bool PrintFile(const TPrintJobRequest& job) override {
    log.push_back(job.FileName + (std::filesystem::exists(job.FileName) ? " on disk" : " missing") + " \"" +
                  std::string(job.Title.begin(), job.Title.end()) + "\"");
    last = job;
    return answer;
  }
  TPrintJobRequest last;
  bool answer = true;
  std::vector<std::string> log;
};

TEST_F(PrinterTest, AWrittenJobGoesToTheBackEndsPrinting) {
  std::vector<std::string> done;
  Printer().OnJobDone = [&](const std::string& file) { done.push_back(file); };
  auto owned = std::make_unique<TPrintingBackend>();
  TPrintingBackend& backend = *owned;
  SetUiBackend(std::move(owned));
  const std::string file = dir.File("job.pdf");
  Printer().Title = u"Report";
  for (bool printed : {true, false}) {
    SCOPED_TRACE(printed);
    backend.answer = printed;  // false: the user cancelled the dialog
    backend.log.clear();
    Printer().BeginDoc();
    EXPECT_FALSE(Printer().JobSent());
    Printer().EndDoc();
    EXPECT_EQ(backend.log, std::vector<std::string>{file + " on disk \"Report\""});
    EXPECT_EQ(Printer().JobSent(), printed);
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  EXPECT_EQ(done.size(), 2u);
  // The request tells the job's sheet as drawn and its pages.
  TPrinterSetup letter;
  letter.PaperWidthMM = 215.9;
  letter.PaperHeightMM = 279.4;
  Printer().SetSetup(letter);
  Printer().SetOrientation(TPaperOrientation::Landscape);
  Printer().CurrentPage = 2;
  Printer().BeginDoc();
  Printer().NewPage();
  Printer().NewPage();
  Printer().EndDoc();
  Printer().CurrentPage = 0;
  Printer().SetOrientation(TPaperOrientation::Portrait);
  EXPECT_DOUBLE_EQ(backend.last.PaperWidthMM, 215.9);
  EXPECT_DOUBLE_EQ(backend.last.PaperHeightMM, 279.4);
  EXPECT_TRUE(backend.last.Landscape);
  EXPECT_EQ(backend.last.PageCount, 3);
  EXPECT_EQ(backend.last.CurrentPage, 2);
  // Switched off, the job is the file only.
  backend.log.clear();
  Printer().SendToSystem = false;
  Printer().BeginDoc();
  Printer().EndDoc();
  EXPECT_TRUE(backend.log.empty());
  EXPECT_FALSE(Printer().JobSent());
  // Without a desktop nothing is sent: the headless back end has no printing.
  Printer().SendToSystem = true;
  SetUiBackend(std::make_unique<THeadlessBackend>());
  std::filesystem::remove(file);
  Printer().BeginDoc();
  Printer().EndDoc();
  EXPECT_FALSE(Printer().JobSent());
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace platform
