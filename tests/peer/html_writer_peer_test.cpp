// The document HTML writers checked by outside programs: tidy finds nothing to report in HTML
// 4.01, xmllint validates XHTML 1.1 against its DTD (both find the right-to-left paragraphs
// marked as such), lxml finds the sample documents' text,
// table cells and pictures and nothing that runs in hostile documents, and headless Chromium
// draws the sample document's text, tables and pictures, and nested lists' text at the indents
// the page shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "export/formats/graphics/png_engine.h"
#include "interchange/document_interchange.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/interchange/html_writer_support.h"
#include "tests/interchange/rtf_import_support.h"
#include "model/items/label_items.h"
#include "model/items/picture_items.h"
#include "tests/interchange/sample_documents.h"
#include "tests/model/list_marker_test_support.h"
#include "tests/model/picture_test_support.h"
#include "tests/peer/chromium.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/right_to_left_lines.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using namespace writer_test;
using ox_test::kXhtmlDtd;
using ox_test::XPath;

using peer::kPython;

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
      EXPECT_EQ(XPath(file, "count(//td[not(ancestor::td)])", true), std::to_string(sample.tableCells - sample.coveredCells)) << html;
      EXPECT_EQ(XPath(file, "count(//img)", true), std::to_string(sample.pictures)) << html;
      EXPECT_EQ(XPath(file, "count(//*[@dir='rtl'])", true), std::to_string(sample.rightToLeftParagraphs)) << html;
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
      EXPECT_EQ(XPath(file, "count(//*[local-name()='td' and not(ancestor::*[local-name()='td'])])", false),
                std::to_string(sample.tableCells - sample.coveredCells));
      EXPECT_EQ(XPath(file, "count(//*[@dir='rtl'])", false), std::to_string(sample.rightToLeftParagraphs));
    }
  }
}

// A table with rows whose every slot is covered from above: tidy finds no row without a cell
// (nothing at all in the CSS writer's HTML 4.01) and the XHTML validates, with every cell written once and the tall cells' spans reduced.
TEST(HTMLWriterPeer, FullyCoveredRowsStayValid) {
  peer::TempDir dir;
  TWriterDoc doc;
  TZTTableItemInfo& table = doc.AddTable(4, 3);
  table.Rows().MergeCells(0, 0, 1, 4, true, false);
  table.Rows().MergeCells(0, 1, 2, 2, true, false);
  table.Rows().MergeCells(2, 1, 1, 2, true, false);
  table.Rows().MergeCells(2, 2, 1, 2, true, false);
  table_test::NameCells(table);
  doc.FormatAll();
  for (bool css : {false, true}) {
    SCOPED_TRACE(testing::Message() << "css " << css);
    const std::string html = SaveFile(doc, dir.File("t.html"), 0, css);
    const peer::ToolResult tidy = peer::RunTool({"tidy", "-q", "-e", "-win1252", dir.File("t.html")});
    // The simple writer's font elements around blocks draw tidy's warnings of their own.
    if (css) {
      EXPECT_EQ(tidy.exitCode, 0) << tidy.errors << html;
    }
    EXPECT_EQ(tidy.errors.find("missing <td>"), std::string::npos) << tidy.errors << html;
    EXPECT_EQ(XPath(dir.File("t.html"), "count(//tr)", true), "2") << html;
    EXPECT_EQ(XPath(dir.File("t.html"), "string(//tr[1]/td[1]/@rowspan)", true), "2") << html;
  }
  const std::string xhtml = SaveFile(doc, dir.File("t.xhtml"), ztsoXHTML);
  const peer::ToolResult r = peer::RunTool({"xmllint", "--noout", "--dtdvalid", kXhtmlDtd, dir.File("t.xhtml")});
  EXPECT_EQ(r.exitCode, 0) << r.errors << xhtml;
  EXPECT_EQ(XPath(dir.File("t.xhtml"), "count(//*[local-name()='td'])", false), "4") << xhtml;
  EXPECT_EQ(XPath(dir.File("t.xhtml"), "count(//*[local-name()='tr'])", false), "2") << xhtml;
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

// Text XML cannot hold: a run of spaces (whose kept spaces must not be an entity only a DTD
// defines), a control character and an unpaired surrogate. Both writers' XHTML, in UTF-8 and in
// 8 bits, is well-formed; the control character is left out and the surrogate is U+FFFD.
// Text, list markers written as text (a level's text holding control characters around its
// number placeholder) and labels: characters XML does not allow are left out or replaced.
TEST(HTMLWriterPeer, XHTMLHoldsOnlyCharactersXMLAllows) {
  peer::TempDir dir;
  TWriterDoc doc;
  doc.AddNL(std::u16string(u"a  b\x01") + u"c\xD83D" + u"d", 0, 0);
  const Integer list = marker_test::AddListStyle(doc.sheet, {{ztlstDecimal, "\x01%0:s\x02."}, {ztlstUnicodeBullet, ""}});
  doc.sheet.ListStyles()->Items(list)->Levels().Items(1)->SetFormatStringW(u"\x03\u2022");
  AddMarkerPara(doc, list, 0, u"one");
  AddMarkerPara(doc, list, 1, u"deeper");
  doc.AddItemR({}, TZTLabelItemInfo::CreateEx(&doc, 0, std::u16string(u"L\x04  m\xDC00") + u"n"));
  doc.AddNL(u"end", 0, -1);
  doc.FormatAll();
  const struct {
    bool css;
    TZTSaveOptions options;
  } cases[] = {{false, ztsoUTF8}, {false, 0}, {true, ztsoUTF8}, {true, 0}};
  for (const auto& c : cases) {
    for (TZTSaveOptions markers : {TZTSaveOptions{0}, ztsoMarkersAsText}) {
      SCOPED_TRACE(testing::Message() << "css " << c.css << " options " << c.options << " markers " << markers);
      const std::string file = dir.File("chars.xhtml");
      const std::string html = SaveFile(doc, file, c.options | markers | ztsoXHTML, c.css);
      const peer::ToolResult r = peer::RunTool({"xmllint", "--noout", file});
      EXPECT_EQ(r.exitCode, 0) << r.errors << html;
      EXPECT_EQ(html.find("&nbsp;"), std::string::npos) << html;
      EXPECT_EQ(XPath(file, "normalize-space(string(//*[local-name()='body']))", false),
                std::string("a \xC2\xA0" "bc\xEF\xBF\xBD" "d ") + (markers ? "1.one \xE2\x80\xA2" "deeper " : "one deeper ") +
                    "L \xC2\xA0m\xEF\xBF\xBDnend")
          << html;
    }
  }
}

// A title and a hint holding control characters: both writers' XHTML stays well-formed, the
// characters are left out of the title and the hint's title attribute.
TEST(HTMLWriterPeer, XHTMLTitleAndHintHoldOnlyCharactersXMLAllows) {
  peer::TempDir dir;
  TWriterDoc doc;
  doc.AddNL(u"hinted", 0, 0);
  doc.GetItem(0)->SetExtraStrProperty(ztespHint, u"h\x06int");
  doc.FormatAll();
  for (bool css : {false, true}) {
    for (TZTSaveOptions options : {TZTSaveOptions{0}, ztsoUTF8}) {
      SCOPED_TRACE(testing::Message() << "css " << css << " options " << options);
      const std::string file = dir.File("title.xhtml");
      Integer imgSaveNo = 0;
      platform::TColor fileColor = platform::clNone;
      const TZTSaveOptions all = options | ztsoXHTML;
      ASSERT_TRUE(css ? doc.SaveHTMLEx(file, u"T\x05itle", "img", u"", u"", u"", all, platform::clNone, fileColor,
                                       imgSaveNo, 8, 8, 8, 8, nullptr)
                      : doc.SaveHTML(file, u"T\x05itle", "img", all, platform::clNone, imgSaveNo, 8, 8, 8, 8, nullptr));
      const std::string html = peer::ReadWholeFile(file);
      const peer::ToolResult r = peer::RunTool({"xmllint", "--noout", file});
      EXPECT_EQ(r.exitCode, 0) << r.errors << html;
      EXPECT_EQ(XPath(file, "string(//*[local-name()='title'])", false), "Title") << html;
      EXPECT_EQ(XPath(file, "string(//*[local-name()='span']/@title)", false), "hint") << html;
    }
  }
}

// lxml reads the text of every paragraph and cell; the text of the sample arrives in order.
TEST(HTMLWriterPeer, ParserReadsTheText) {
  peer::TempDir dir;
  // Paragraphs, list items (without the lists inside them), headings and cells; the simple
  // writer's divs when they hold no other block.
  const char* script =
      "import sys, copy, lxml.html\n"
      "doc = lxml.html.parse(sys.argv[1]).getroot()\n"
      "blocks = ('p', 'div', 'table', 'h1', 'h2', 'h3', 'ol', 'ul', 'li')\n"
      "for e in doc.iter('p', 'li', 'h1', 'h2', 'h3', 'td', 'div'):\n"
      "    c = copy.deepcopy(e)\n"
      "    if e.tag == 'li':\n"
      "        for n in c.findall('.//ol') + c.findall('.//ul'): n.drop_tree()\n"
      "    if any(d.tag in blocks for d in c.iterdescendants()): continue\n"
      "    t = ' '.join(c.text_content().replace('\\xa0', ' ').split())\n"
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

// Pixel counts of a screenshot: dark (text) pixels, and pixels of the given colour.
std::vector<int> PixelCounts(const std::string& png, platform::TColor color) {
  const char* script =
      "import sys\nfrom PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "c = int(sys.argv[2]); want = (c & 255, (c >> 8) & 255, (c >> 16) & 255)\n"
      "px = list(im.getdata())\n"
      "print(sum(1 for p in px if max(p) < 100), sum(1 for p in px if p == want))\n";
  const peer::ToolResult r = peer::RunTool({kPython, "-c", script, png, std::to_string(color)});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  std::istringstream in(r.output);
  std::vector<int> counts(2);
  in >> counts[0] >> counts[1];
  return counts;
}

std::vector<int> Screenshot(const std::string& chromium, const std::string& file, const std::string& shot,
                            platform::TColor color) {
  std::filesystem::remove(shot);
  const peer::ToolResult r = peer::RunTool({chromium, "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                                            "--screenshot=" + shot, "--window-size=800,1200", "file://" + file});
  EXPECT_TRUE(std::filesystem::exists(shot)) << r.errors;
  return std::filesystem::exists(shot) ? PixelCounts(shot, color) : std::vector<int>{0, 0};
}

// The sample document: its text and its pictures, which lie beside the file.
TEST(HTMLWriterPeer, ChromiumDrawsTheSampleDocument) {
  const std::string chromium = peer::FindTool("chromium-headless-shell");
  if (chromium.empty()) GTEST_SKIP() << "chromium-headless-shell is missing; scripts/setup installs it";
  peer::TempDir dir;
  ox_test::TSampleViewer sample(794, 1123);
  ASSERT_TRUE(sample.loaded);
  for (TZTSaveOptions options : {TZTSaveOptions{0}, ztsoXHTML | ztsoUTF8}) {
    SCOPED_TRACE(options);
    const bool html = !(options & ztsoXHTML);
    const std::string file = dir.File(html ? "sample.html" : "sample.xhtml");
    SaveFile(*sample.viewer.ZTData, file, options);
    const int images = std::stoi(XPath(file, "count(//*[local-name()='img'])", html));
    EXPECT_GT(images, 0);
    for (int i = 1; i <= images; ++i) {
      const std::string src = XPath(file, "string((//*[local-name()='img'])[" + std::to_string(i) + "]/@src)", html);
      EXPECT_TRUE(std::filesystem::exists(dir.File(src))) << src;
    }
    EXPECT_NE(XPath(file, "string(//*[local-name()='body'])", html).find("Nimbara"), std::string::npos);
    const std::vector<int> counts = Screenshot(chromium, file, dir.File("shot.png"), platform::clWhite);
    // Text draws thousands of dark pixels; the page is mostly white, not all of it.
    EXPECT_GT(counts[0], 5000);
    EXPECT_GT(counts[1], 800 * 1200 / 2);
    EXPECT_LT(counts[1], 800 * 1200 - 10000);
  }
}

// A table with a coloured cell and a picture: the cell's colour and the picture's pixels appear.
TEST(HTMLWriterPeer, ChromiumDrawsTablesAndPictures) {
  const std::string chromium = peer::FindTool("chromium-headless-shell");
  if (chromium.empty()) GTEST_SKIP() << "chromium-headless-shell is missing; scripts/setup installs it";
  peer::TempDir dir;
  TWriterDoc doc;
  doc.AddNL(u"Table:", 0, 0);
  TZTTableItemInfo& table = doc.AddTable(2, 2);
  table_test::NameCells(table);
  table.SetBestWidth(300);
  table.SetCellBorderWidth(1);
  table.GetCells(0, 1)->SetColor(0x00C000);  // green
  table.GetCells(0, 1)->SetBestHeight(60);
  doc.AddNL(u"Picture:", 0, 0);
  auto picture =
      std::make_unique<TZTGraphicItemInfo>(&doc, picture_test::MakeBitmap(80, 40, 0xC00000), ztvaBaseline);  // blue
  picture->ParaNo = -1;
  doc.AddItem(u"", std::move(picture));
  doc.FormatAll();
  for (TZTSaveOptions options : {TZTSaveOptions{0}, ztsoXHTML}) {
    for (bool css : {false, true}) {
      SCOPED_TRACE(testing::Message() << options << " css " << css);
      if (!css && options) continue;
      const std::string file = dir.File(options ? "t.xhtml" : "t.html");
      SaveFile(doc, file, options, css);
      const std::vector<int> green = Screenshot(chromium, file, dir.File("shot.png"), 0x00C000);
      EXPECT_GT(green[0], 20);           // the cells' text
      EXPECT_GT(green[1], 100 * 40);     // the green cell
      const std::vector<int> blue = Screenshot(chromium, file, dir.File("shot.png"), 0xC00000);
      EXPECT_GT(blue[1], 80 * 40 / 2);   // the picture (a JPEG: most of its pixels keep the colour)
    }
  }
}

// Numbered lists three levels deep and a bulleted one two deep below a plain paragraph: in
// Chromium the text of each item (after its marker) stands as far right of the plain paragraph
// as on the page, with the list levels' indents written as CSS in the style block and inline
// (browsers' own list padding would put it 40 pixels a level further).
TEST(HTMLWriterPeer, ChromiumShowsListTextAtTheIndentsOfThePage) {
  peer::TempDir dir;
  peer::TEditorDocument doc(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
      "{\\*\\listtable{\\list\\listtemplateid1"
      "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}"
      "{\\listlevel\\levelnfc4\\leveljc0\\levelstartat1{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}\\fi-360\\li1440}"
      "{\\listlevel\\levelnfc2\\leveljc0\\levelstartat1{\\leveltext\\'02\\'02.;}{\\levelnumbers\\'01;}\\fi-360\\li2160}"
      "\\listid100}"
      "{\\list\\listtemplateid2"
      "{\\listlevel\\levelnfc23\\leveljc0{\\leveltext\\'01o;}{\\levelnumbers;}\\fi-360\\li720}"
      "{\\listlevel\\levelnfc23\\leveljc0{\\leveltext\\'01o;}{\\levelnumbers;}\\fi-360\\li1440}"
      "\\listid200}}"
      "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
      "{\\listoverride\\listid200\\listoverridecount0\\ls2}}\\f0\\fs24\n"
      "\\pard Plain paragraph\\par\n"
      "\\pard\\ls1\\ilvl0\\fi-360\\li720 First level\\par\n"
      "\\pard\\ls1\\ilvl1\\fi-360\\li1440 Second level\\par\n"
      "\\pard\\ls1\\ilvl2\\fi-360\\li2160 Third level\\par\n"
      "\\pard\\ls1\\ilvl0\\fi-360\\li720 First again\\par\n"
      "\\pard\\ls2\\ilvl0\\fi-360\\li720 Bullet level\\par\n"
      "\\pard\\ls2\\ilvl1\\fi-360\\li1440 Nested bullet\\par}\n",
      dir);
  ASSERT_TRUE(doc.loaded);
  // Where each item's text starts right of the plain paragraph's: the marker is the first word
  // of an item's line. The page's number may follow the seven lines.
  auto indents = [](const std::string& image) {
    const std::vector<std::vector<int>> lines = peer::InkWordStarts(image);
    std::vector<int> out;
    EXPECT_GE(lines.size(), 7u) << image;
    if (lines.size() < 7u || lines[0].empty()) return out;
    for (std::size_t i = 1; i < 7u; ++i) {
      EXPECT_EQ(lines[i].size(), 3u) << image << " line " << i;
      if (lines[i].size() == 3u) out.push_back(lines[i][1] - lines[0][0]);
    }
    return out;
  };
  ox::ToxPNGEngine png;
  const std::vector<std::string> pages = doc.Export(png, dir, "page");
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<int> page = indents(pages[0]);
  ASSERT_EQ(page.size(), 6u);
  EXPECT_GT(page[1], page[0]);
  EXPECT_GT(page[2], page[1]);
  for (TZTSaveOptions options : {TZTSaveOptions{0}, ztsoInlineCSS, ztsoInlineCSS | ztsoNoDefCSSStyle}) {
    SCOPED_TRACE(options);
    const std::string file = dir.File("lists" + std::to_string(options) + ".html");
    ASSERT_TRUE(doc.edit->ZentrovaEdit()->SaveHTMLEx(file, u"Lists", "img", u"", u"", u"", options));
    ASSERT_TRUE(peer::ChromiumScreenshot(file, dir.File("shot.png"), 794, 1123, dir));
    const std::vector<int> browser = indents(dir.File("shot.png"));
    ASSERT_EQ(browser.size(), page.size());
    for (std::size_t i = 0; i < page.size(); ++i) EXPECT_NEAR(browser[i], page[i], 3) << "item " << i;
    std::filesystem::remove(dir.File("shot.png"));
  }
}

// Text in Symbol and Wingdings saved by both writers, in code page 1252 and in UTF-8: a browser
// without those faces shows the Greek letters, the bullet and the smiling face the page shows,
// not the Latin letters of their codes.
TEST(HTMLWriterPeer, ChromiumShowsSymbolFontTextAsTheCharactersThePageShows) {
  peer::TempDir dir;
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}\\f0 "
      "Greek {\\f1 abg} bullet {\\f1\\'b7} face {\\f2 J} end\\par}";
  for (const bool css : {false, true})
    for (const TZTSaveOptions options : {TZTSaveOptions{0}, TZTSaveOptions{ztsoUTF8}}) {
      SCOPED_TRACE(testing::Message() << (css ? "CSS" : "simple") << " options " << options);
      TWriterDoc doc;
      ASSERT_EQ(import_test::ImportAdding(doc, rtf), rtf_ec_OK);
      doc.FormatAll();
      const std::string file = dir.File("symbols.html");
      SaveFile(doc, file, options, css);
      const std::optional<std::string> dom = peer::ChromiumDom(file, dir);
      ASSERT_TRUE(dom);
      // The body's text as the browser holds it, in UTF-8, one space for each run of white space:
      // alpha beta gamma, U+2022 and U+263A.
      std::string text;
      bool inTag = false;
      for (const char ch : dom->substr(std::min(dom->find("<body"), dom->size()))) {
        if (ch == '<' || ch == '>') {
          inTag = ch == '<';
        } else if (!inTag) {
          const bool blank = ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t';
          if (!blank || (!text.empty() && text.back() != ' ')) text += blank ? ' ' : ch;
        }
      }
      EXPECT_NE(text.find("Greek \xCE\xB1\xCE\xB2\xCE\xB3 bullet \xE2\x80\xA2 face \xE2\x98\xBA end"),
                std::string::npos)
          << text;
    }
}

}  // namespace
}  // namespace zt
