// RTF of other programs loaded in the demo ("Load ZTF/RTF File...") and exported as PDF ("Export
// Report"), read back with pdftotext: a right-to-left paragraph stands at the right margin and the
// left-to-right ones at the left; text in the code page its font or the document declares (`cpg`,
// a Mac character set, the old Mac and DOS documents) reads as the characters it stands for;
// paragraph borders are drawn (pdftoppm's pixels), also without a colour and as boxes; sections
// that start a page start one; a table wider than the page is brought onto it; and the hyperlinks
// of a document, which reach an application through OnReadHyperlink, work in every writer and in
// the PDF when the application keeps their targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "editor/zentrova_edit.h"
#include "export/pdf/ex_pdf_engine.h"
#include "model/zt_item.h"
#include "platform/rtl/codepage.h"
#include "tests/app/demo_form_fixture.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/link_annotations.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace demo {
namespace {

using platform::Integer;

using TWord = peer::TBoxedWord;

// The words of pdftotext -bbox, and the page's width.
struct TPageWords {
  std::vector<TWord> words;
  double width = 0;
};

TPageWords ReadWords(const std::string& bbox) {
  TPageWords page;
  std::smatch m;
  if (std::regex_search(bbox, m, std::regex("<page width=\"([0-9.]+)\""))) page.width = std::stod(m[1]);
  page.words = peer::BoxedWords(bbox);
  return page;
}

bool IsAscii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

constexpr double kPointsPerMillimetre = 72 / 25.4;

class ForeignRTFPeer : public DemoFormFixture {
 protected:
  void SetUp() override {
    DemoFormFixture::SetUp();
    MakeForm(false);
  }

  // Loads `rtf` as the demo's user does.
  void Load(const std::string& rtf) {
    responder().ExpectOpenDialog().Answer(rtf, 2);
    platform::ClickNamedControl(*form, "Button1");
    H().Pump();
  }
  // The RTF text written to a file of the output folder, loaded.
  // The application keeps each link's target in its item's tag and adds a link annotation to
  // the PDF engine (the save filter's first) where the editor draws the link; false without that
  // engine.
  bool KeepLinksAndAnnotateThem() {
    nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
    edit.OnReadHyperlink = [](zt::TCustomZentrova*, const std::u16string& url, const std::u16string&, zt::TZTLoadFormat,
                              Integer&, zt::TZTTag& tag, std::u16string&) { tag = url; };
    auto* pdf = dynamic_cast<ox::ToxExPDFEngine*>(form->Engines().EngineOfFilter(1));
    if (!pdf) return false;
    peer::AnnotateDrawnLinks(edit, *pdf, [](zt::TCustomZTData* data, Integer itemNo) { return data->GetItem(itemNo)->Tag; });
    return true;
  }

  void LoadText(const std::string& name, const std::string& rtf) {
    std::ofstream(out.File(name), std::ios::binary) << rtf;
    Load(out.File(name));
  }
  // Exports the document as PDF; pdftotext's words with their boxes.
  std::string ExportPdf(const std::string& name) {
    const std::vector<std::string> files = Export(name, 1);
    EXPECT_EQ(files.size(), 1u);
    if (files.empty()) return {};
    const peer::ToolResult r = peer::RunTool({"pdftotext", "-bbox", files[0], "-"});
    EXPECT_TRUE(r.started) << "pdftotext is missing; scripts/setup installs poppler-utils";
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    return r.output;
  }
};

// tests/data/rtl_paragraph.rtf is LibreOffice's RTF of rtl_paragraph.html, whose middle paragraph
// is right-to-left (dir="rtl") and gives no alignment.
TEST_F(ForeignRTFPeer, ARightToLeftParagraphStandsAtTheRightMargin) {
  Load(zt::source_paths::TestDataDir() + "/rtl_paragraph.rtf");
  const TPageWords page = ReadWords(ExportPdf("rtl.pdf"));
  ASSERT_GT(page.width, 0);
  const nmb::TNMBPageProperty& settings = form->NimbaraEdit1->PageProperty();
  const double left = settings.LeftMargin() * kPointsPerMillimetre;
  const double right = page.width - settings.RightMargin() * kPointsPerMillimetre;
  double latinLeft = page.width, hebrewLeft = page.width, hebrewRight = 0;
  int hebrewWords = 0;
  for (const TWord& w : page.words) {
    if (IsAscii(w.text)) {
      latinLeft = std::min(latinLeft, w.xMin);
    } else {
      ++hebrewWords;
      hebrewLeft = std::min(hebrewLeft, w.xMin);
      hebrewRight = std::max(hebrewRight, w.xMax);
    }
  }
  EXPECT_EQ(hebrewWords, 5);
  EXPECT_NEAR(latinLeft, left, 2);
  EXPECT_NEAR(hebrewRight, right, 2);
  EXPECT_GT(hebrewLeft, page.width / 2);
}

TEST_F(ForeignRTFPeer, TextInTheCodePageItsFontDeclaresReadsRight) {
  struct Case {
    const char* name;
    std::string rtf;
    const char* text;
  };
  const Case cases[] = {
      {"cpg.rtf",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset128\\cpg65001 Arial Unicode MS;}}"
       "\\f0 \\'e4\\'b8\\'ad\\'e5\\'9c\\'8b\\par}",
       "\xE4\xB8\xAD\xE5\x9C\x8B"},
      {"mac.rtf",
       "{\\rtf1\\mac\\ansicpg10001{\\fonttbl{\\f0\\fnil\\fcharset78 Osaka;}}"
       "\\f0 \\'82\\'a8\\'93\\'c7\\'82\\'dd\\'82\\'ad\\'82\\'be\\'82\\'b3\\'82\\'a2\\par}",
       "\xE3\x81\x8A\xE8\xAA\xAD\xE3\x81\xBF\xE3\x81\x8F\xE3\x81\xA0\xE3\x81\x95\xE3\x81\x84"},
      {"macroman.rtf", "{\\rtf1\\mac{\\fonttbl{\\f0\\froman Times;}}\\f0 caf\\'8e\\par}", "caf\xC3\xA9"},
      {"dos.rtf", "{\\rtf1\\pca{\\fonttbl{\\f0 Courier New;}}\\f0 x\\'82\\'e0\\par}", "x\xC3\xA9\xC3\x93"},
      {"ansicpg850.rtf", "{\\rtf1\\ansi\\ansicpg850{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 x\\'82\\'e0\\par}",
       "x\xC3\xA9\xC3\x93"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadText(c.name, c.rtf);
    const TPageWords page = ReadWords(ExportPdf(std::string(c.name) + ".pdf"));
    std::string text;  // the page's number left out
    for (const TWord& w : page.words)
      if (!IsAscii(w.text)) text += w.text;
    EXPECT_EQ(text, c.text);
  }
}

// Mac Hebrew's 0xC0 stands for two characters, lamed and holam: both reach the page, before the
// vav that follows (pdftotext's reading order; its words with boxes run right-to-left text in the
// order of the glyphs).
TEST_F(ForeignRTFPeer, AMacHebrewByteOfTwoCharactersGivesBoth) {
  LoadText("machebrew.rtf", "{\\rtf1\\mac{\\fonttbl{\\f0\\fnil\\fcharset83 Arial;}}\\f0 \\'c0\\'e5\\par}");
  const std::vector<std::string> files = Export("machebrew.pdf", 1);
  ASSERT_EQ(files.size(), 1u);
  const std::string text = peer::PageText(files[0], 1);
  EXPECT_NE(text.find("\xD7\x9C\xD6\xB9\xD7\x95"), std::string::npos) << text;
}

const TWord* FindWord(const TPageWords& page, const std::string& text) {
  for (const TWord& w : page.words)
    if (w.text == text) return &w;
  return nullptr;
}

// The sides ("l", "t", "r", "b") on which a dark pixel stands within `reach` points of the word's
// box, looking out from its middle along the page's pixels (rendered at 144 pixels per inch).
std::string DarkSides(const platform::TPngImage& png, const TWord& word, double reach) {
  constexpr double kScale = 2;  // pixels per point
  const platform::TPixelSurface& pixels = png.Surface();
  auto dark = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= pixels.Width() || y >= pixels.Height()) return false;
    const std::uint32_t c = pixels.GetPixel(x, y);
    return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 160;
  };
  const int midX = static_cast<int>((word.xMin + word.xMax) / 2 * kScale);
  const int midY = static_cast<int>((word.yMin + word.yMax) / 2 * kScale);
  const int steps = static_cast<int>(reach * kScale);
  auto look = [&](int fromX, int fromY, int dx, int dy) {
    for (int i = 1; i <= steps; ++i)
      if (dark(fromX + i * dx, fromY + i * dy)) return true;
    return false;
  };
  std::string sides;
  if (look(static_cast<int>(word.xMin * kScale) - 1, midY, -1, 0)) sides += "l";
  if (look(midX, static_cast<int>(word.yMin * kScale) - 1, 0, -1)) sides += "t";
  if (look(static_cast<int>(word.xMax * kScale) + 1, midY, 1, 0)) sides += "r";
  if (look(midX, static_cast<int>(word.yMax * kScale) + 1, 0, 1)) sides += "b";
  return sides;
}

// Paragraph borders as other programs write them: a side without a colour is drawn in the
// automatic colour, and a box has all four sides (LibreOffice's, a hairline, among them). The
// borders stand within the text width, so the left and right sides are looked for across it.
TEST_F(ForeignRTFPeer, ParagraphBordersAreDrawnOnTheirSides) {
  struct Case {
    const char* name;
    const char* paragraph;
    const char* sides;
  };
  const Case cases[] = {
      {"bottom.rtf", "\\pard\\brdrb\\brdrs\\brdrw30 Bordered\\par", "b"},
      {"coloured.rtf", "\\pard\\brdrb\\brdrs\\brdrw30\\brdrcf1 Bordered\\par", "b"},
      {"box.rtf", "\\pard\\box\\brdrs\\brdrw30\\brdrcf1 Bordered\\par", "ltrb"},
      {"box_no_colour.rtf", "\\pard\\box\\brdrs\\brdrw30\\brsp60 Bordered\\par", "ltrb"},
      {"libreoffice_box.rtf", "\\pard\\plain\\ql\\box\\brdrhair\\brdrw1\\brdrcf1\\brsp30\\ltrpar Bordered\\par", "ltrb"},
      {"top_and_left.rtf", "\\pard\\brdrt\\brdrdb\\brdrw15\\brdrl\\brdrs\\brdrw15 Bordered\\par", "lt"},
      {"none.rtf", "\\pard Bordered\\par", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadText(c.name, std::string("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs24 ") +
                         c.paragraph + "}");
    const TPageWords page = ReadWords(ExportPdf(std::string(c.name) + ".pdf"));
    const TWord* word = FindWord(page, "Bordered");
    ASSERT_NE(word, nullptr);
    const auto png = peer::RenderPage(out.File(std::string(c.name) + ".pdf"), 1, 144, out.File(c.name));
    ASSERT_GT(png->Width(), 0);
    EXPECT_EQ(DarkSides(*png, *word, page.width), c.sides);
  }
}

// A section break starts the next paragraph on a new page unless the section starts on the same
// page or in a new column; each section's own page set-up is not kept.
TEST_F(ForeignRTFPeer, SectionsThatStartAPageStartOne) {
  struct Case {
    const char* name;
    const char* breakWords;
    int pageOfSecond;
  };
  const Case cases[] = {
      {"sbkpage.rtf", "\\sect\\sectd\\sbkpage", 2}, {"plain.rtf", "\\sect", 2},
      {"sbkodd.rtf", "\\sect\\sectd\\sbkodd", 2},   {"sbkeven.rtf", "\\sect\\sectd\\sbkeven", 2},
      {"sbknone.rtf", "\\sect\\sectd\\sbknone", 1}, {"sbkcol.rtf", "\\sect\\sectd\\sbkcol", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadText(c.name, std::string("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First\\par") + c.breakWords +
                         " Second\\par}");
    const std::vector<std::string> files = Export(std::string(c.name) + ".pdf", 1);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(peer::PdfPages(files[0]), c.pageOfSecond);
    EXPECT_NE(peer::PageText(files[0], c.pageOfSecond).find("Second"), std::string::npos);
    EXPECT_NE(peer::PageText(files[0], 1).find("First"), std::string::npos);
  }
}

// LibreOffice writes an HTML table of 100 % width as cells whose last boundary is 65534 twips (45
// inches): the table comes onto the page, its columns in their proportions (30 % and 70 %), and no
// word leaves the page's text.
TEST_F(ForeignRTFPeer, ATableWiderThanThePageComesOntoIt) {
  LoadText("wide_table.rtf",
           "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\paperw11906\\paperh16838\\margl1134\\margr567"
           "\\f0\\fs24 Before.\\par"
           "\\trowd\\trql\\clbrdrt\\brdrs\\brdrw5\\clbrdrl\\brdrs\\brdrw5\\clbrdrb\\brdrs\\brdrw5\\clbrdrr\\brdrs\\brdrw5"
           "\\cellx19645\\clbrdrt\\brdrs\\brdrw5\\clbrdrb\\brdrs\\brdrw5\\clbrdrr\\brdrs\\brdrw5\\cellx65534"
           "\\pard\\intbl Left cell\\cell\\pard\\intbl Right column text that runs on for several words to fill more than "
           "one line of the column and wrap at its edge\\cell\\row\\pard After.\\par}");
  const TPageWords page = ReadWords(ExportPdf("wide_table.pdf"));
  ASSERT_GT(page.width, 0);
  const nmb::TNMBPageProperty& settings = form->NimbaraEdit1->PageProperty();
  const double left = settings.LeftMargin() * kPointsPerMillimetre;
  const double right = page.width - settings.RightMargin() * kPointsPerMillimetre;
  const TWord* leftCell = FindWord(page, "Left");
  const TWord* rightCell = FindWord(page, "Right");
  const TWord* last = FindWord(page, "edge");
  ASSERT_NE(leftCell, nullptr);
  ASSERT_NE(rightCell, nullptr);
  ASSERT_NE(last, nullptr);
  for (const TWord& w : page.words) {
    EXPECT_GE(w.xMin, left - 12) << w.text;
    EXPECT_LE(w.xMax, right + 2) << w.text;
  }
  EXPECT_NEAR(rightCell->xMin - left, 0.3 * (right - left), 20);
  EXPECT_GT(last->yMin, rightCell->yMax);  // the right column's text wraps
}

// A HYPERLINK field's target reaches the application through OnReadHyperlink and is dropped when
// nothing keeps it (the demo keeps none). An application that keeps it in the item's tag, gives it
// back through OnWriteHyperlink and places a link annotation where OnDrawHyperlink draws the link
// gets working links in the RTF, HTML and XHTML it writes and in the PDF it exports.
TEST_F(ForeignRTFPeer, HyperlinksWorkInEveryWriterWhenTheApplicationKeepsTheirTargets) {
  const std::string target = "https://example.com/page?a=1&b=2";
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  edit.OnWriteHyperlink = [](zt::TCustomZentrova*, Integer, zt::TCustomZTData* data, Integer itemNo, zt::TZTSaveFormat,
                             std::u16string& url, std::u16string&) { url = data->GetItem(itemNo)->Tag; };
  ASSERT_TRUE(KeepLinksAndAnnotateThem());
  LoadText("link.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 See {\\field{\\*\\fldinst HYPERLINK \"" + target +
                           "\"}{\\fldrslt Example site}} now.\\par}");
  zt::TZentrovaEdit& doc = *edit.ZentrovaEdit();

  // In the document the link's text is one jump that keeps its target.
  int jumps = 0;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    if (!doc.GetItem(i)->GetBoolValueEx(zt::ztbpJump, doc.Style())) continue;
    ++jumps;
    EXPECT_EQ(platform::UTF16ToUTF8(doc.GetItemTextW(i)), "Example site");
    EXPECT_EQ(platform::UTF16ToUTF8(doc.GetItemTag(i)), target);
  }
  EXPECT_EQ(jumps, 1);

  // LibreOffice reads the RTF's link.
  ASSERT_TRUE(doc.SaveRTF(out.File("saved.rtf"), false));
  const peer::ToolResult converted =
      peer::RunTool({peer::FindTool("soffice"), "--headless", "--norestore", "-env:UserInstallation=file://" + out.File("profile"),
                     "--convert-to", "fodt", "--outdir", out.File("fodt"), out.File("saved.rtf")});
  ASSERT_TRUE(converted.started) << "soffice is missing; scripts/setup installs it";
  EXPECT_NE(peer::ReadWholeFile(out.File("fodt/saved.fodt")).find("xlink:href=\"https://example.com/page?a=1&amp;b=2\""),
            std::string::npos);

  // Both HTML writers, and XHTML that validates.
  ASSERT_TRUE(doc.SaveHTML(out.File("simple.html"), u"Link", "img", 0));
  ASSERT_TRUE(doc.SaveHTMLEx(out.File("css.html"), u"Link", "img", u"", u"", u"", 0));
  ASSERT_TRUE(doc.SaveHTMLEx(out.File("css.xhtml"), u"Link", "img", u"", u"", u"", zt::ztsoXHTML | zt::ztsoUTF8));
  EXPECT_EQ(ox_test::XPath(out.File("simple.html"), "string(//a[.='Example site']/@href)", true), target);
  EXPECT_EQ(ox_test::XPath(out.File("css.html"), "string(//a[.='Example site']/@href)", true), target);
  EXPECT_EQ(ox_test::XPath(out.File("css.xhtml"), "string(//*[local-name()='a']/@href)", false), target);
  const peer::ToolResult valid = peer::RunTool({"xmllint", "--noout", "--dtdvalid", ox_test::kXhtmlDtd, out.File("css.xhtml")});
  EXPECT_EQ(valid.exitCode, 0) << valid.errors;

  // The PDF's link annotation points to the target and covers the link's words.
  const TPageWords page = ReadWords(ExportPdf("link.pdf"));
  const std::string links = peer::Python(
      "import sys, pikepdf\n"
      "pdf = pikepdf.open(sys.argv[1])\n"
      "for page in pdf.pages:\n"
      "  for a in page.get('/Annots', []):\n"
      "    if a.get('/Subtype') == '/Link':\n"
      "      r = [float(v) for v in a.Rect]\n"
      "      h = float(page.MediaBox[3])\n"
      "      print(str(a.A.URI), min(r[0], r[2]), h - max(r[1], r[3]), max(r[0], r[2]), h - min(r[1], r[3]))\n",
      out.File("link.pdf"));
  std::istringstream in(links);
  std::string uri;
  double left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_TRUE(in >> uri >> left >> top >> right >> bottom) << links;
  EXPECT_EQ(uri, target);
  std::string rest;
  EXPECT_FALSE(in >> rest) << "one link: " << links;
  int covered = 0;
  for (const TWord& w : page.words) {
    const bool inside = w.xMin >= left - 2 && w.xMax <= right + 2 && w.yMin >= top - 2 && w.yMax <= bottom + 2;
    if (w.text == "Example" || w.text == "site") {
      EXPECT_TRUE(inside) << w.text << " at " << w.xMin << "," << w.yMin << " outside " << links;
      covered += inside;
    } else {
      EXPECT_FALSE(inside) << w.text;
    }
  }
  EXPECT_EQ(covered, 2);
}


// A handler that adds a link annotation to the PDF engine while the editor draws the link runs
// while that page is the engine's current one: with a handler set, pages are not played into
// the engine beside the drawing of the next, so each link lands on its own page (a long first
// page kept the engine busy while the second page's link was drawn).
TEST_F(ForeignRTFPeer, LinksAHandlerAddsWhileDrawingLandOnTheirOwnPages) {
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  ASSERT_TRUE(KeepLinksAndAnnotateThem());
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 ";
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) rtf += "\\page ";
    rtf += "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/p" + std::to_string(page) + "\"}{\\fldrslt Page " +
           std::to_string(page) + " link}}\\par ";
    // Much text after the first page's link, so that the engine has much to do with that page.
    for (int line = 0; line < (page == 1 ? 60 : 2); ++line)
      rtf += "Filler text of many words that the engine places one by one on the page, line " +
             std::to_string(line) + ".\\par ";
  }
  LoadText("pages.rtf", rtf + "}");
  ASSERT_EQ(edit.PageCount(), 3);
  const std::vector<std::string> files = Export("pages.pdf", 1);
  ASSERT_EQ(files.size(), 1u);
  const std::string links = peer::PdfLinkTargets(files[0]);
  EXPECT_EQ(links, "1 https://example.org/p1\n2 https://example.org/p2\n3 https://example.org/p3\n");
}

}  // namespace
}  // namespace demo
