// A program that embeds the page-layout editor answers the export interface through a pages
// adapter of its own, written as such a program writes it: it passes the interface's questions
// on to the editor and adds nothing. Its OnDrawHyperlink handler on the editor adds a link
// annotation to the PDF engine where each link is drawn. Each link lands on its own page and the
// PDF is sound, as qpdf and pikepdf read it, however busy the engine is with the page before;
// links in table cells (nested ones, a row cut over pages), the header, the footer and a
// footnote lie on their words as pdftotext reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "export/pdf/ex_pdf_engine.h"
#include "model/zt_item.h"
#include "platform/rtl/codepage.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/link_annotations.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/python_script.h"

namespace ox_test {
namespace {

using platform::Integer;

class TProgramPages : public ox::IoxNimbaraPages {
 public:
  explicit TProgramPages(nmb::TNimbaraEdit& edit) : edit_(edit) {}

  Integer PageCount() const override { return edit_.PageCount(); }
  Integer PageWidth100Pix() const override { return edit_.PageWidth100Pix(); }
  Integer PageHeight100Pix() const override { return edit_.PageHeight100Pix(); }
  ox::TPrinterOrientation Orientation() const override {
    return edit_.PageProperty().Orientation() == zt::poLandscape ? ox::poLandscape : ox::poPortrait;
  }
  void DrawMetafile(Integer PageNo, platform::TMetafile* PicturePage, bool PageNoVisible, bool ClipMargins,
                    bool Printing) override {
    edit_.DrawMetafile(PageNo, PicturePage, PageNoVisible, ClipMargins, Printing);
  }
  void SetCanUpdate(bool value) override { edit_.SetCanUpdate(value); }
  void SetUseDrawHyperlinksEvent(bool value) override { edit_.SetUseDrawHyperlinksEvent(value); }

 private:
  nmb::TNimbaraEdit& edit_;
};

constexpr int kPages = 40;

// A link at the top of every page ("Page N link", leading to .../pN), then a page full of text
// that keeps the engine busy while the next page's link is drawn.
std::string LinkPerPageDocument() {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 ";
  for (int page = 1; page <= kPages; ++page) {
    if (page > 1) rtf += "\\page ";
    const std::string n = std::to_string(page);
    rtf += "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/p" + n + "\"}{\\fldrslt Page " + n + " link}}\\par ";
    for (int line = 0; line < 40; ++line)
      rtf += "Filler words that the engine places one by one on page " + n + ", line " + std::to_string(line) + ".\\par ";
  }
  return rtf + "}";
}

TEST(ProgramPagesLinksPeer, LinksAHandlerAddsThroughTheProgramsOwnAdapterLandOnTheirPagesInASoundPdf) {
  peer::TempDir dir;
  peer::TEditorDocument doc(LinkPerPageDocument(), dir);
  ASSERT_TRUE(doc.loaded);
  nmb::TNimbaraEdit& edit = *doc.edit;
  ASSERT_EQ(edit.PageCount(), kPages);
  ox::ToxPDFEngine pdf;
  // The link's text names its page.
  peer::AnnotateDrawnLinks(edit, pdf, [](zt::TCustomZTData* data, Integer itemNo) {
    const std::string text = platform::UTF16ToUTF8(data->GetItemTextW(itemNo));  // "Page N link"
    return u"https://example.org/p" + platform::UTF8ToUTF16(text.substr(5, text.find(' ', 5) - 5));
  });
  TProgramPages pages(edit);
  const std::vector<std::string> files = peer::ExportPages(pages, pdf, dir.File("links.pdf"));
  ASSERT_EQ(files.size(), 1u);

  const peer::ToolResult check = peer::RunTool({"qpdf", "--check", files[0]});
  ASSERT_TRUE(check.started) << "qpdf is missing; scripts/setup_tests installs it";
  EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  // Every entry of every page's /Annots is a link annotation, and each page has its one link.
  const std::string annots = peer::Python(
      "import sys, pikepdf\n"
      "pdf = pikepdf.open(sys.argv[1])\n"
      "for i, page in enumerate(pdf.pages):\n"
      "  for a in page.obj.get('/Annots', []):\n"
      "    if not isinstance(a, pikepdf.Dictionary) or a.get('/Subtype') != '/Link':\n"
      "      print(i + 1, 'not a link:', repr(a)[:60])\n"
      "    else:\n"
      "      print(i + 1, str(a.A.URI))\n",
      files[0]);
  std::string expected;
  for (int page = 1; page <= kPages; ++page)
    expected += std::to_string(page) + " https://example.org/p" + std::to_string(page) + "\n";
  EXPECT_EQ(annots, expected);
}

// A HYPERLINK field whose text, WORD, leads to https://example.org/WORD.
std::string Link(const std::string& word) {
  return "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/" + word + "\"}{\\fldrslt " + word + "}}";
}

// Page 1 holds a line; page 2 a body link, a link in a cell, one in a cell of a table nested in a
// cell and a footnote with a link; then a row of a cell 140 lines long runs over the next pages,
// with links on its lines 5, 70 and 140 and one in the cell beside it. Every page has a header
// and a footer with a link.
std::string LinksEverywhereDocument() {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  rtf += "{\\header\\pard Header " + Link("HEADLINK") + "\\par}";
  rtf += "{\\footer\\pard Footer " + Link("FOOTLINK") + "\\par}";
  rtf += "\\pard Page one.\\par\\page Body " + Link("BODYLINK") + "\\par ";
  rtf += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl x\\cell\\pard\\intbl " + Link("CELLLINK") + "\\cell\\row ";
  rtf += "\\trowd\\cellx4000\\cellx8000\\pard\\intbl outer\\par\\pard\\intbl\\itap2 " + Link("NESTLINK") +
         "\\nestcell{\\*\\nesttableprops\\trowd\\cellx3000\\nestrow}{\\nonesttables\\par}"
         "\\pard\\intbl\\cell\\pard\\intbl right\\cell\\row ";
  rtf += "\\pard Noted.{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} See " + Link("NOTELINK") + "\\par}\\par ";
  rtf += "\\trowd\\cellx4000\\cellx8000\\pard\\intbl ";
  for (int line = 1; line <= 140; ++line) {
    const std::string n = std::to_string(line);
    if (line == 5) rtf += "Line 5 " + Link("TOPCUTLINK") + "\\par ";
    else if (line == 70) rtf += "Line 70 " + Link("MIDCUTLINK") + "\\par ";
    else if (line == 140) rtf += "Line 140 " + Link("ENDCUTLINK");
    else rtf += "Line " + n + " of the long cell\\par ";
  }
  rtf += "\\cell\\pard\\intbl Beside " + Link("SIDELINK") + "\\cell\\row\\pard End.\\par}";
  return rtf;
}

bool IsLinkWord(const std::string& text) { return text.size() > 4 && text.compare(text.size() - 4, 4, "LINK") == 0; }

TEST(ProgramPagesLinksPeer, LinksInCellsBandsAndNotesLieOnTheirWords) {
  peer::TempDir dir;
  peer::TEditorDocument doc(LinksEverywhereDocument(), dir);
  ASSERT_TRUE(doc.loaded);
  nmb::TNimbaraEdit& edit = *doc.edit;
  ox::ToxPDFEngine pdf;
  peer::AnnotateDrawnLinks(edit, pdf, [](zt::TCustomZTData* data, Integer itemNo) {
    return u"https://example.org/" + data->GetItemTextW(itemNo);
  });
  TProgramPages pages(edit);
  const std::vector<std::string> files = peer::ExportPages(pages, pdf, dir.File("links.pdf"));
  ASSERT_EQ(files.size(), 1u);

  // Every link annotation: its page, its word and its box from the page's top-left in points.
  struct TAnnot {
    int page;
    std::string word;
    double left, top, right, bottom;
  };
  std::vector<TAnnot> annots;
  std::istringstream in(peer::Python(
      "import sys, pikepdf\n"
      "pdf = pikepdf.open(sys.argv[1])\n"
      "for i, page in enumerate(pdf.pages):\n"
      "  h = float(page.MediaBox[3])\n"
      "  for a in page.get('/Annots', []):\n"
      "    r = [float(v) for v in a.Rect]\n"
      "    print(i + 1, str(a.A.URI).rsplit('/', 1)[1], min(r[0], r[2]), h - max(r[1], r[3]), max(r[0], r[2]),"
      " h - min(r[1], r[3]))\n",
      files[0]));
  for (TAnnot a; in >> a.page >> a.word >> a.left >> a.top >> a.right >> a.bottom;) annots.push_back(a);

  // Each link word drawn has one annotation on its page, lying on the word.
  const int pageCount = peer::PdfPages(files[0]);
  ASSERT_GE(pageCount, 4);
  std::vector<std::string> drawn, annotated;
  for (int page = 1; page <= pageCount; ++page)
    for (const peer::TBoxedWord& w : peer::PageWords(files[0], page)) {
      if (!IsLinkWord(w.text)) continue;
      drawn.push_back(std::to_string(page) + " " + w.text);
      for (const TAnnot& a : annots)
        if (a.page == page && a.word == w.text) {
          EXPECT_NEAR(a.left, w.xMin, 2) << drawn.back();
          EXPECT_NEAR(a.top, w.yMin, 3) << drawn.back();
          EXPECT_GE(a.right, w.xMax - 1) << drawn.back();
          EXPECT_GE(a.bottom, w.yMax - 1) << drawn.back();
          EXPECT_LE(a.bottom, w.yMax + 4) << drawn.back();
        }
    }
  for (const TAnnot& a : annots) annotated.push_back(std::to_string(a.page) + " " + a.word);
  std::sort(drawn.begin(), drawn.end());
  std::sort(annotated.begin(), annotated.end());
  EXPECT_EQ(annotated, drawn);

  // What the document puts where: the bands on every page, the cut row's links on its pages.
  auto pagesOf = [&](const std::string& word) {
    std::vector<int> found;
    for (const std::string& d : drawn)
      if (d.substr(d.find(' ') + 1) == word) found.push_back(std::stoi(d));
    std::sort(found.begin(), found.end());
    return found;
  };
  std::vector<int> every(static_cast<std::size_t>(pageCount));
  for (int page = 1; page <= pageCount; ++page) every[static_cast<std::size_t>(page - 1)] = page;
  EXPECT_EQ(pagesOf("HEADLINK"), every);
  EXPECT_EQ(pagesOf("FOOTLINK"), every);
  for (const char* word : {"BODYLINK", "CELLLINK", "NESTLINK", "NOTELINK"}) EXPECT_EQ(pagesOf(word), std::vector<int>{2}) << word;
  const std::vector<int> top = pagesOf("TOPCUTLINK"), mid = pagesOf("MIDCUTLINK"), end = pagesOf("ENDCUTLINK");
  ASSERT_EQ(top.size(), 1u);
  ASSERT_EQ(mid.size(), 1u);
  ASSERT_EQ(end.size(), 1u);
  EXPECT_LT(top[0], mid[0]);
  EXPECT_LT(mid[0], end[0]);
  EXPECT_EQ(pagesOf("SIDELINK"), top);
}

}  // namespace
}  // namespace ox_test
