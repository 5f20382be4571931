// A program that embeds the page-layout editor answers the export interface through a pages
// adapter of its own, written as such a program writes it: it passes the interface's questions
// on to the editor and adds nothing. Its OnDrawHyperlink handler on the editor adds a link
// annotation to the PDF engine where each link is drawn. Each link lands on its own page and the
// PDF is sound, as qpdf and pikepdf read it, however busy the engine is with the page before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/pdf/ex_pdf_engine.h"
#include "export/pdf/pdf_actions.h"
#include "export/pdf/pdf_annotations.h"
#include "model/zt_item.h"
#include "platform/rtl/codepage.h"
#include "tests/peer/editor_export.h"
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
  // The link's text names its page; R is in the editor's client area at 100 %, whose page corner
  // is the handler's page rectangle scaled the same way.
  edit.OnDrawHyperlink = [&pdf, &edit](platform::TObject*, platform::TCanvas*, zt::TCustomZTData* data, Integer pageNo,
                                       Integer itemNo, platform::TRect page, platform::TRect r) {
    const double scale = 100.0 / edit.GetZoomPercent(pageNo);
    const double x = page.left * scale, y = page.top * scale;
    auto link = std::make_unique<ox::ToxPDFLinkAnnot>();
    link->Rect = ox::ToxRect{r.left - x, r.top - y, r.right - x, r.bottom - y};
    auto action = std::make_unique<ox::ToxURIAction>();
    const std::string text = platform::UTF16ToUTF8(data->GetItemTextW(itemNo));  // "Page N link"
    action->URI = u"https://example.org/p" + platform::UTF8ToUTF16(text.substr(5, text.find(' ', 5) - 5));
    link->Action = std::move(action);
    pdf.AddAnnotItem(std::move(link));
  };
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

}  // namespace
}  // namespace ox_test
