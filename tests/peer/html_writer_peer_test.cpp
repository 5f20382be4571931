// The document HTML writers checked by outside programs: tidy finds nothing to report in HTML
// 4.01, xmllint validates XHTML 1.1 against its DTD, lxml finds the sample documents' text,
// table cells and pictures and nothing that runs in hostile documents, and headless Chromium
// draws the sample document's text, tables and pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "interchange/document_interchange.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/interchange/html_writer_support.h"
#include "tests/interchange/sample_documents.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using namespace writer_test;
using ox_test::kXhtmlDtd;
using ox_test::XPath;

constexpr const char* kPython = "/usr/bin/python3";

// Every save option the CSS writer reads itself, alone and in a few mixes.
const TZTSaveOptions kOptionSets[] = {0,
                                      ztsoUTF8,
                                      ztsoInlineCSS,
                                      ztsoNoDefCSSStyle,
                                      ztsoDefault0Style,
                                      ztsoMarkersAsText,
                                      ztsoUseCheckpointsNames,
                                      ztsoForceNonTextCSS,
                                      ztsoImageSizes | ztsoNoHypertextImageBorders | ztsoOverrideImages,
                                      ztsoUTF8 | ztsoInlineCSS | ztsoMarkersAsText | ztsoNoDefCSSStyle};

std::string SaveFile(TCustomZTData& doc, const std::string& file, TZTSaveOptions options, bool css = true) {
  Integer imgSaveNo = 0;
  platform::TColor fileColor = platform::clNone;
  const bool ok = css ? doc.SaveHTMLEx(file, u"Sample", "img", u"", u"", u"", options, platform::clNone, fileColor,
                                       imgSaveNo, 8, 8, 8, 8, nullptr)
                      : doc.SaveHTML(file, u"Sample", "img", options, platform::clNone, imgSaveNo, 8, 8, 8, 8, nullptr);
  EXPECT_TRUE(ok);
  return peer::ReadWholeFile(file);
}

struct TBuiltSample {
  TWriterDoc doc, header, footer;
  explicit TBuiltSample(const TSample& sample) {
    sample.build(doc, header, footer);
    doc.FormatAll();
  }
};

TEST(HTMLWriterPeer, TidyFindsNothingInHTML401) {
  peer::TempDir dir;
  for (const TSample& sample : Samples()) {
    TBuiltSample built(sample);
    for (TZTSaveOptions options : kOptionSets) {
      SCOPED_TRACE(testing::Message() << sample.name << " options " << options);
      const std::string file = dir.File("doc.html");
      const std::string html = SaveFile(built.doc, file, options);
      const peer::ToolResult r =
          peer::RunTool({"tidy", "-q", "-e", (options & ztsoUTF8) ? "-utf8" : "-win1252", file});
      EXPECT_EQ(r.exitCode, 0) << r.errors << r.output << html;
      // The cells and pictures of the sample arrive.
      EXPECT_EQ(XPath(file, "count(//td)", true), std::to_string(sample.tableCells - sample.coveredCells)) << html;
      EXPECT_EQ(XPath(file, "count(//img)", true), std::to_string(sample.pictures)) << html;
    }
  }
}

TEST(HTMLWriterPeer, XHTMLIsValidAgainstTheDTD) {
  peer::TempDir dir;
  for (const TSample& sample : Samples()) {
    TBuiltSample built(sample);
    for (TZTSaveOptions options : kOptionSets) {
      SCOPED_TRACE(testing::Message() << sample.name << " options " << options);
      const std::string file = dir.File("doc.xhtml");
      const std::string html = SaveFile(built.doc, file, options | ztsoXHTML);
      const peer::ToolResult r = peer::RunTool({"xmllint", "--noout", "--dtdvalid", kXhtmlDtd, file});
      EXPECT_EQ(r.exitCode, 0) << r.errors << r.output << html;
      EXPECT_EQ(XPath(file, "count(//*[local-name()='td'])", false),
                std::to_string(sample.tableCells - sample.coveredCells));
    }
  }
}

// The simple writer's XHTML form has no document type to validate against; it is well-formed.
TEST(HTMLWriterPeer, SimpleWriterXHTMLIsWellFormed) {
  peer::TempDir dir;
  for (const TSample& sample : Samples()) {
    SCOPED_TRACE(sample.name);
    TBuiltSample built(sample);
    const std::string file = dir.File("simple.xhtml");
    const std::string html = SaveFile(built.doc, file, ztsoXHTML | ztsoUTF8, false);
    const peer::ToolResult r = peer::RunTool({"xmllint", "--noout", file});
    EXPECT_EQ(r.exitCode, 0) << r.errors << html;
  }
}

// lxml reads the text of every paragraph and cell; the text of the sample arrives in order.
TEST(HTMLWriterPeer, ParserReadsTheText) {
  peer::TempDir dir;
  const char* script =
      "import sys, lxml.html\n"
      "doc = lxml.html.parse(sys.argv[1]).getroot()\n"
      "for e in doc.iter('p', 'li', 'h1', 'h2', 'h3', 'td'):\n"
      "    if e.tag == 'td' and e.find('.//p') is not None: continue\n"
      "    t = ' '.join(e.text_content().replace('\\xa0', ' ').split())\n"
      "    if t: print(t)\n";
  for (const char* name : {"styles", "lists", "hyperlinks"}) {
    for (bool css : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << " css " << css);
      const TSample* sample = nullptr;
      for (const TSample& s : Samples())
        if (std::string(s.name) == name) sample = &s;
      ASSERT_NE(sample, nullptr);
      TBuiltSample built(*sample);
      const std::string file = dir.File("doc.html");
      SaveFile(built.doc, file, ztsoUTF8, css);
      const peer::ToolResult r = peer::RunTool({kPython, "-c", script, file});
      ASSERT_EQ(r.exitCode, 0) << r.errors;
      if (!css && std::string(name) != "lists") continue;  // the simple writer's paragraphs are divs
      EXPECT_EQ(r.output, std::string(sample->text) + "\n");
    }
  }
}

TEST(HTMLWriterPeer, HostileDocumentsAreInert) {
  peer::TempDir dir;
  TWriterDoc doc;
  html_test::BuildHostileDocument(doc);
  const char* script =
      "import sys, lxml.html, lxml.etree\n"
      "xml = sys.argv[2] == 'xml'\n"
      "doc = lxml.etree.parse(sys.argv[1]).getroot() if xml else lxml.html.parse(sys.argv[1]).getroot()\n"
      "bad = []\n"
      "for e in doc.iter():\n"
      "    if not isinstance(e.tag, str): continue\n"
      "    tag = e.tag.split('}')[-1].lower()\n"
      "    if tag in ('script', 'iframe', 'object', 'embed'): bad.append(tag)\n"
      "    for k, v in e.attrib.items():\n"
      "        if k.lower().startswith('on'): bad.append(k)\n"
      "        if ''.join(v.split()).lower().startswith(('javascript:', 'vbscript:', 'data:')): bad.append(v)\n"
      "styles = [e for e in doc.iter() if isinstance(e.tag, str) and e.tag.split('}')[-1] == 'style']\n"
      "print(len(bad), len(styles), len([e for e in doc.iter() if isinstance(e.tag, str) and e.tag.split('}')[-1] == 'a']))\n"
      "print(bad)\n";
  for (TZTSaveOptions options : {TZTSaveOptions{0}, ztsoXHTML, ztsoInlineCSS, ztsoUTF8 | ztsoUseCheckpointsNames}) {
    for (bool css : {false, true}) {
      SCOPED_TRACE(testing::Message() << options << " css " << css);
      const bool xml = options & ztsoXHTML;
      const std::string file = dir.File("hostile.html");
      const std::string html = SaveFile(doc, file, options, css);
      const peer::ToolResult r = peer::RunTool({kPython, "-c", script, file, xml ? "xml" : "html"});
      ASSERT_EQ(r.exitCode, 0) << r.errors << html;
      // No script, no event attribute, no script link; one style element for the classes;
      // the anchor and the three links.
      const std::string styles = css && !(options & ztsoInlineCSS) ? "1" : "0";
      EXPECT_EQ(r.output.substr(0, r.output.find('\n')), "0 " + styles + " 4") << r.output << html;
    }
  }
}

TEST(HTMLWriterPeer, LibreOfficeReadsTheText) {
  const std::string soffice = peer::FindTool("soffice");
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is missing; scripts/setup installs it";
  peer::TempDir dir;
  TBuiltSample built(Samples()[0]);
  const std::string file = dir.File("styles.html");
  SaveFile(built.doc, file, ztsoUTF8);
  const peer::ToolResult r =
      peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("profile"), "--headless", "--convert-to",
                     "txt:Text (encoded):UTF8", "--outdir", dir.Path(), file});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string text = peer::ReadWholeFile(dir.File("styles.txt"));
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::string lines;
  for (char c : text)
    if (c != '\r') lines += c;
  EXPECT_EQ(lines, std::string(Samples()[0].text) + "\n");
}

// Image values of a screenshot: the share of pixels of a colour and of dark (text) pixels.
std::string PixelCounts(const std::string& png) {
  const char* script =
      "import sys\nfrom PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "px = list(im.getdata())\n"
      "dark = sum(1 for p in px if max(p) < 100)\n"
      "coloured = sum(1 for p in px if max(p) - min(p) > 60)\n"
      "print(dark, coloured)\n";
  const peer::ToolResult r = peer::RunTool({kPython, "-c", script, png});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r.output;
}

TEST(HTMLWriterPeer, ChromiumDrawsTheSampleDocument) {
  const std::string chromium = peer::FindTool("chromium-headless-shell");
  if (chromium.empty()) GTEST_SKIP() << "chromium-headless-shell is missing; scripts/setup installs it";
  peer::TempDir dir;
  ox_test::TSampleViewer sample(794, 1123);
  ASSERT_TRUE(sample.loaded);
  for (TZTSaveOptions options : {TZTSaveOptions{0}, ztsoXHTML | ztsoUTF8}) {
    SCOPED_TRACE(options);
    const std::string name = (options & ztsoXHTML) ? "sample.xhtml" : "sample.html";
    const std::string file = dir.File(name);
    SaveFile(*sample.viewer.ZTData, file, options);
    const int tables = std::stoi(XPath(file, "count(//*[local-name()='table'])", !(options & ztsoXHTML)));
    const int images = std::stoi(XPath(file, "count(//*[local-name()='img'])", !(options & ztsoXHTML)));
    EXPECT_GT(tables, 0);
    EXPECT_GT(images, 0);
    for (int i = 1; i <= images; ++i) {
      const std::string src =
          XPath(file, "string((//*[local-name()='img'])[" + std::to_string(i) + "]/@src)", !(options & ztsoXHTML));
      EXPECT_TRUE(std::filesystem::exists(dir.File(src))) << src;
    }
    const std::string shot = dir.File("shot.png");
    std::filesystem::remove(shot);
    const peer::ToolResult r = peer::RunTool({chromium, "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                                              "--screenshot=" + shot, "--window-size=794,1500", "file://" + file});
    ASSERT_TRUE(std::filesystem::exists(shot)) << r.errors;
    std::istringstream counts(PixelCounts(shot));
    int dark = 0, coloured = 0;
    counts >> dark >> coloured;
    // Text draws thousands of dark pixels; pictures and coloured table cells many coloured ones.
    EXPECT_GT(dark, 5000);
    EXPECT_GT(coloured, 2000);
  }
}

}  // namespace
}  // namespace zt
