// RTF of another word processor read into a document and written again by our writers: a
// right-to-left paragraph keeps its direction in the RTF, HTML and XHTML written, and a page
// break before a list paragraph reaches its list item.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "interchange/rtf/rtf_import.h"
#include "tests/interchange/html_writer_support.h"
#include "tests/interchange/writer_test_support.h"
#include "tests/support/source_paths.h"

namespace zt {
namespace {

using namespace writer_test;
using html_test::HTML;
using html_test::THTMLCall;

// A document that reads RTF adding the styles it needs, as the demo's editor does.
class TReadingDoc : public TWriterDoc {
 public:
  TReadingDoc() {
    settings.SetTextStyleMode(ztrsAddIfNeeded);
    settings.SetParaStyleMode(ztrsAddIfNeeded);
  }
  IZTRTFReadProperties* GetRTFReadProperties() override { return &settings; }
  TZTRTFErrorCode Load(const std::string& rtf) {
    platform::TStringStream in(rtf);
    return LoadRTFFromStream(in);
  }

  TZTRTFReaderProperties settings;
};

std::string Fixture(const char* name) {
  std::ifstream in(zt::source_paths::TestDataDir() + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// One line a paragraph: its first item's text and its style's alignment and direction.
std::vector<std::string> Paragraphs(TCustomZTData& doc) {
  std::vector<std::string> lines;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    if (doc.GetItem(i)->SameAsPrev()) continue;
    const TParaInfo& para = *doc.GetZTStyle()->ParaStyles()->Items(doc.GetItem(i)->ParaNo);
    lines.push_back(platform::UTF16ToUTF8(doc.GetItemTextW(i)) + " q" + std::to_string(para.Alignment()) + " dir" +
                    std::to_string(para.BiDiMode()));
  }
  return lines;
}

const char* const kHebrew =
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D, \xD7\x96\xD7\x94 "
    "\xD7\x98\xD7\xA7\xD7\xA1\xD7\x98 \xD7\x91\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA.";

// tests/data/rtl_paragraph.rtf: LibreOffice's RTF of rtl_paragraph.html (`soffice --headless
// --convert-to rtf`), whose middle paragraph is right-to-left and gives no alignment.
TEST(RTFReadingWriting, ARightToLeftParagraphKeepsItsDirectionInEveryWriter) {
  TReadingDoc doc;
  ASSERT_EQ(doc.Load(Fixture("rtl_paragraph.rtf")), rtf_ec_OK);
  const std::vector<std::string> expected{"Left paragraph one. q0 dir0", std::string(kHebrew) + " q1 dir2",
                                          "Left paragraph two. q0 dir0"};
  EXPECT_EQ(Paragraphs(doc), expected);

  // The RTF marks the paragraph alone, and reads back the same.
  const std::string rtf = RTF(doc);
  EXPECT_EQ(CountOf(rtf, "\\rtlpar"), 1) << rtf;
  EXPECT_LT(rtf.find("Left paragraph one"), rtf.find("\\rtlpar")) << rtf;
  EXPECT_LT(rtf.find("\\rtlpar"), rtf.find("Left paragraph two")) << rtf;
  TReadingDoc again;
  ASSERT_EQ(again.Load(rtf), rtf_ec_OK);
  EXPECT_EQ(Paragraphs(again), expected);

  // The HTML writers put the direction on the paragraph's element.
  THTMLCall simple;
  simple.css = false;
  simple.options = ztsoMiddleOnly | ztsoUTF8;
  const std::string html = HTML(doc, simple);
  EXPECT_EQ(CountOf(html, " dir="), 1) << html;
  EXPECT_TRUE(Contains(html, "<div align=right dir=RTL>")) << html;
  for (const TZTSaveOptions options : {ztsoUTF8, ztsoUTF8 | ztsoXHTML, ztsoUTF8 | ztsoInlineCSS}) {
    THTMLCall css;
    css.options = options;
    const std::string out = HTML(doc, css);
    const std::size_t at = out.find(options & ztsoXHTML ? " dir=\"rtl\">" : " dir=rtl>");
    EXPECT_EQ(CountOf(out, " dir="), 1) << out;
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_LT(out.find(kHebrew, at), out.find("</p>", at)) << out;
  }
}

// The simple writer writes a page break before a list paragraph on the list item itself (as its
// numbering value goes there), not only on the div that carries the paragraph's alignment.
TEST(RTFReadingWriting, APageBreakBeforeAListParagraphReachesItsListItem) {
  TReadingDoc doc;
  ASSERT_EQ(doc.Load("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list\\listtemplateid1{\\listlevel"
                     "\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}"
                     "\\listid100}}{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}}"
                     "\\pard\\ls1\\fi-360\\li720 one\\par\\page\\pard\\ls1\\fi-360\\li720 two\\par}"),
            rtf_ec_OK);
  THTMLCall simple;
  simple.css = false;
  simple.options = ztsoMiddleOnly | ztsoForceNonTextCSS;
  const std::string html = HTML(doc, simple);
  EXPECT_TRUE(Contains(html, "<li value=1>")) << html;
  EXPECT_TRUE(Contains(html, "<div style=\"page-break-before: always;\">"
                             "<li value=2 style=\"page-break-before: always;\">")) << html;
}

}  // namespace
}  // namespace zt
