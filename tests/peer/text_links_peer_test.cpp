// Web and e-mail addresses in a document's text become the same links in every engine's file,
// as the reader of each file sees them: with their scheme, and without the full stop or colon
// that ends the sentence after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "export/formats/html/html_engine.h"
#include "export/formats/rtf/rtf_engine.h"
#include "export/formats/svg/svg_engine.h"
#include "export/pdf/ex_pdf_engine.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/python_script.h"

namespace ox_test {
namespace {

using namespace ox;

const std::string kLinksDocument =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\n"
    "\\pard See www.test.org. Write to me@test.org: we answer.\\par}\n";

const std::vector<std::string> kTargets = {"http://www.test.org", "mailto:me@test.org"};

// The lines of `text`, sorted.
std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Every match of `pattern`'s first group in `text`, sorted.
std::vector<std::string> SortedMatches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (std::sregex_iterator i(text.begin(), text.end(), re), end; i != end; ++i) found.push_back((*i)[1]);
  std::sort(found.begin(), found.end());
  return found;
}

class TextLinksPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<peer::TEditorDocument>(kLinksDocument, dir);
    ASSERT_TRUE(doc->loaded);
  }

  peer::TempDir dir;
  std::unique_ptr<peer::TEditorDocument> doc;
};

TEST_F(TextLinksPeer, PdfLinkAnnotationsLeadToTheAddressWithItsScheme) {
  ToxPDFEngine pdf;
  const std::vector<std::string> files = doc->Export(pdf, dir, "links.pdf");
  ASSERT_EQ(files.size(), 1u);
  const std::string uris = peer::PdfLinkTargets(files[0]);
  EXPECT_EQ(SortedLines(uris), std::vector<std::string>({"1 " + kTargets[0], "1 " + kTargets[1]})) << uris;
}

TEST_F(TextLinksPeer, HtmlAnchorsHoldTheAddressWithoutTheFullStop) {
  ToxHTMLEngine html;
  html.Preferences().SingleFile = false;
  html.Navigator.Enabled = false;
  const std::vector<std::string> files = doc->Export(html, dir, "links");
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(SortedMatches(XPath(files[0], "//a/@href", true), "href=\"([^\"]*)\""), kTargets);
  EXPECT_EQ(XPath(files[0], "string(//a[1])", true), "www.test.org");
  EXPECT_EQ(XPath(files[0], "string(//a[2])", true), "me@test.org");
}

TEST_F(TextLinksPeer, SvgAnchorsHoldTheAddressWithoutTheFullStop) {
  ToxSVGEngine svg;
  const std::vector<std::string> files = doc->Export(svg, dir, "links");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(SortedMatches(XPath(files[0], "//*[local-name()='a']/@*[local-name()='href']", false), "href=\"([^\"]*)\""),
            kTargets);
}

// LibreOffice reads the RTF engine's hyperlink fields.
TEST_F(TextLinksPeer, LibreOfficeReadsTheRtfLinksWithTheirScheme) {
  ToxRTFEngine rtf;
  const std::vector<std::string> files = doc->Export(rtf, dir, "links.rtf");
  ASSERT_EQ(files.size(), 1u);
  const std::string fodtFile = peer::LibreOfficeConvert(files[0], "fodt", dir);
  ASSERT_FALSE(fodtFile.empty());
  const std::string fodt = peer::ReadWholeFile(fodtFile);
  EXPECT_EQ(SortedMatches(fodt, "xlink:href=\"([^\"]*)\""), kTargets);
}

}  // namespace
}  // namespace ox_test
