// The HTML engines' navigator, scripts and table of contents read by outside programs: node
// finds the scripts well-formed, tidy and xmllint (against the XHTML 1.1 DTD) find the pages
// and the contents page clean and read back their links and anchors, and headless Chromium
// runs the script that shows the navigator at the window's bottom right.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/formats/html/html_engine.h"
#include "platform/graphics/bitmap.h"
#include "tests/export/formats/engine_fixture.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using namespace ox;


// Exports the same small document through the HTML engines under varying navigator settings and
// has outside programs judge the files. Each test configures an engine's navigator first and then
// calls Export, which writes the pages, so settings made after that call come too late. The files
// land in the fixture's temporary directory, where node, tidy, xmllint or Chromium open them by
// the names the engine derives from the export name. A missing node, tidy, DTD or Chromium skips
// the test that needs it instead of failing it.
class HtmlNavigatorPeer : public ::testing::Test {
 protected:
  // A 20 x 10 picture for the image links: a block of 135 x 15 pixels side by side.
  std::string Arrow() {
    const std::string file = dir.File("arrow.bmp");
    // One test asks for the picture many times; it is drawn once and later calls only return the
    // path.
    if (!std::filesystem::exists(file)) {
      platform::TBitmap picture;
      picture.SetPixelFormat(platform::pf24bit);
      picture.SetSize(20, 10);
      picture.Canvas()->Brush().SetColor(platform::clBlue);
      picture.Canvas()->FillRect(platform::TRect{0, 0, 20, 10});
      picture.SaveToFile(file);
    }
    return file;
  }
  // A three-page document in per-page files with a table of contents of three entries.
  void Export(ToxCustomHTMLEngine& engine, const std::string& name) {
    PrepareEngine(engine, 400, 300);
    engine.SetFileName(dir.File(name));
    engine.Preferences().SingleFile = false;
    engine.BeginDoc();
    for (Integer page = 1; page <= 3; ++page) {
      // BeginDoc already opens the first page, so only pages 2 and 3 ask for a new one.
      if (page > 1) engine.NewPage();
      engine.TextOut(20, 20, u"Page " + std::u16string(1, static_cast<char16_t>(u'0' + page)));
    }
    // The arguments after the text are the parent entry (-1 for the top level), the page and the
    // distance from its top. "Second" names entry 0 as its parent, so it must nest under the first
    // entry and point 50 pixels down page 2.
    engine.AddTOCItem(u"Start <here> & now", -1, 1, 100);
    engine.AddTOCItem(u"Second", 0, 2, 50);
    engine.AddTOCItem(u"Web", -1, "http://example.org/");
    engine.EndDoc();
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(engine.EngineStatus(), esFinished);
  }
  void Validate(const std::string& file, bool xhtml) {
    const peer::ToolResult r = xhtml ? peer::RunTool({"xmllint", "--noout", "--dtdvalid", kXhtmlDtd, file})
                                     : peer::RunTool({"tidy", "-q", "-e", "-win1252", file});
    EXPECT_EQ(r.exitCode, 0) << file << "\n" << r.errors << r.output;
    // Both tools are silent on a good page, so any printed line fails the check even when the exit
    // code is 0.
    EXPECT_EQ(r.errors + r.output, "") << file;
  }

  peer::TempDir dir;
};

TEST_F(HtmlNavigatorPeer, NodeFindsEveryScriptWellFormed) {
  if (peer::FindTool("node").empty()) GTEST_SKIP() << "node is missing; scripts/setup installs nodejs";
  int checked = 0;
  for (const bool pictures : {false, true})
    for (const ToxHTMLNavigatorPosition position : {npTopLeft, npCenter, npBottomRight, npCenterRight})
      for (const bool autoScroll : {false, true}) {
        ToxHTMLEngine engine;
        // The script goes to a file of its own, named after the export with _JS.js, which node can
        // read directly.
        engine.OutputScriptsToJSFile = true;
        engine.Preferences().AutoScroll = autoScroll;
        engine.Navigator.NavigatorPosition = position;
        if (pictures) {
          engine.Navigator.UseTextLinks = false;
          engine.Navigator.LinkImageFirst = Arrow();
        }
        // The 2 x 4 x 2 settings give the names s0 to s15, so no export overwrites another.
        const std::string name = "s" + std::to_string(checked++);
        Export(engine, name);
        // With --check node parses the script without running it, so the browser's objects need
        // not exist.
        const peer::ToolResult r = peer::RunTool({"node", "--check", dir.File(name + "_JS.js")});
        EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.errors;
      }
  // The auto-scroll script alone, inline in a single file.
  ToxHTMLEngine engine;
  PrepareEngine(engine, 400, 300);
  engine.SetFileName(dir.File("scroll"));
  engine.Preferences().AutoScroll = true;
  engine.BeginDoc();
  engine.EndDoc();
  const std::string page = ReadFile(dir.File("scroll.htm"));
  // The script stands inside an HTML comment. The search starts at the script tag so that an
  // earlier comment is not taken, and 6 is the length of the opening mark with its line break.
  const std::size_t start = page.find("<!--\r\n", page.find("<script")) + 6, end = page.find("\r\n-->", start);
  std::FILE* out = std::fopen(dir.File("scroll.js").c_str(), "wb");
  std::fwrite(page.data() + start, 1, end - start, out);
  std::fclose(out);
  const peer::ToolResult r = peer::RunTool({"node", "--check", dir.File("scroll.js")});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
}

TEST_F(HtmlNavigatorPeer, PagesAndTheContentsPageValidateWithTheirLinksAndAnchors) {
  if (peer::FindTool("tidy").empty() || !std::filesystem::exists(kXhtmlDtd))
    GTEST_SKIP() << "tidy or w3c-sgml-lib is missing; scripts/setup installs them";
  for (const bool xhtml : {false, true})
    for (const bool pictures : {false, true}) {
      SCOPED_TRACE(std::string(xhtml ? "xhtml" : "html") + (pictures ? " pictures" : " text"));
      std::unique_ptr<ToxCustomHTMLEngine> engine;
      if (xhtml)
        engine = std::make_unique<ToxXHTMLEngine>();
      else
        engine = std::make_unique<ToxHTMLEngine>();
      if (pictures) {
        engine->Navigator.UseTextLinks = false;
        engine->Navigator.NavigatorType = ntFixedToPage;
        engine->Navigator.NavigatorOrientation = noVertical;
        engine->Navigator.LinkImageFirst = engine->Navigator.LinkImageLast = engine->Navigator.LinkImageNext =
            engine->Navigator.LinkImagePrev = engine->Navigator.LinkImageTOC = Arrow();
      }
      // Set for pictures too: there the link's text must read back empty, while as text the angle
      // brackets must survive escaping.
      engine->Navigator.LinkTextNext = u"<next>";
      const std::string name = std::string(xhtml ? "x" : "h") + (pictures ? "p" : "t");
      Export(*engine, name);
      const bool html = !xhtml;
      // XHTML elements lie in a namespace that a bare name in XPath does not match, so they are
      // found by local name; the HTML parser's elements have none.
      const auto el = [&](const std::string& element) {
        return html ? element : "*[local-name()='" + element + "']";
      };
      for (int page = 1; page <= 3; ++page) Validate(dir.File(name + std::to_string(page) + ".htm"), xhtml);
      const std::string toc = dir.File(name + "_TOC.htm");
      Validate(toc, xhtml);

      // Page 2 links to the contents page and to pages 1, 1, 3, 3; its anchor sits 50 pixels down.
      const std::string second = dir.File(name + "2.htm");
      std::string hrefs;
      // The parentheses make the index count over the whole page; without them it would count
      // within each parent. Table of contents anchors carry no title and drop out.
      for (int i = 1; i <= 5; ++i)
        hrefs += XPath(second, "string((//" + el("a") + "[@title])[" + std::to_string(i) + "]/@href)", html) + " ";
      EXPECT_EQ(hrefs, name + "_TOC.htm " + name + "1.htm " + name + "1.htm " + name + "3.htm " + name + "3.htm ");
      EXPECT_EQ(XPath(second, "string(//" + el("a") + "[@title='Next'])", html), pictures ? "" : "<next>");
      if (pictures) {
        EXPECT_EQ(XPath(second, "string(//" + el("a") + "[@title='Next']/" + el("img") + "/@src)", html),
                  "arrow.bmp");
      }
      // In HTML the anchor itself carries the position; in XHTML its parent does, hence the step
      // up.
      const std::string anchor = html ? "//a[@name='oxTOC1']" : "//*[local-name()='a'][@id='oxTOC1']/..";
      EXPECT_EQ(XPath(second, "string(" + anchor + "/@style)", html), "position: absolute; top: 50px;");
      EXPECT_EQ(XPath(dir.File(name + "1.htm"), "count(//" + el("a") + "[@" + (html ? "name" : "id") + "])", html),
                "1");
      // The contents page: the entries as nested lists, linking to the anchors.
      EXPECT_EQ(XPath(toc, "string(//" + el("h2") + ")", html), "Table Of Contents");
      EXPECT_EQ(XPath(toc, "string(/" + el("html") + "/" + el("body") + "/" + el("ul") + "/" + el("li") + "[1]/" +
                               el("a") + ")",
                      html),
                "Start <here> & now");
      // The path demands the inner list inside a list item, not directly in the outer list.
      EXPECT_EQ(XPath(toc, "string(//" + el("li") + "/" + el("ul") + "/" + el("li") + "/" + el("a") + "/@href)", html),
                name + "2.htm#oxTOC1");
      EXPECT_EQ(XPath(toc, "string((//" + el("a") + ")[3]/@href)", html), "http://example.org/");
      EXPECT_EQ(XPath(toc, "count(//" + el("script") + ")", html), "0");
    }
}

TEST_F(HtmlNavigatorPeer, ChromiumShowsTheNavigatorAtTheWindowsBottomRight) {
  const std::string chromium = peer::FindTool("chromium-headless-shell");
  if (chromium.empty()) GTEST_SKIP() << "chromium-headless-shell is missing; scripts/setup installs it";
  ToxHTMLEngine engine;
  engine.Navigator.UseTextLinks = false;
  engine.Navigator.LinkImageFirst = engine.Navigator.LinkImageLast = engine.Navigator.LinkImageNext =
      engine.Navigator.LinkImagePrev = Arrow();
  Export(engine, "nav");
  // The DOM is printed after the scripts have run; the virtual time lets the page's timers fire
  // first. Hidden scrollbars leave the full window to the page.
  const peer::ToolResult r =
      peer::RunTool({chromium, "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--window-size=600,500",
                     "--virtual-time-budget=2000", "--dump-dom", "file://" + dir.File("nav2.htm")});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const std::size_t at = r.output.find("id=\"oxNavigator\"");
  ASSERT_NE(at, std::string::npos) << r.output;
  // The cut runs from the id to the tag's end, so only attributes written after the id are seen.
  const std::string element = r.output.substr(at, r.output.find('>', at) - at);
  // The window is 600 x 500, the block 135 x 15.
  EXPECT_NE(element.find("visibility: visible"), std::string::npos) << element;
  // 500 - 15 = 485 from the top and 600 - 135 = 465 from the left put the block flush in the
  // corner.
  EXPECT_NE(element.find("top: 485px"), std::string::npos) << element;
  EXPECT_NE(element.find("left: 465px"), std::string::npos) << element;
}

}  // namespace
}  // namespace ox_test
