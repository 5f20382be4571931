// The navigator of per-page HTML files and the scripts: links between the pages, the block fixed
// to the window or to the page, its size from a link picture, the style rules, the script text
// inline or in its file, and captions, titles and font names that stay text.
#include "export/core/support/doc_utils.h"
#include "platform/graphics/bitmap.h"
#include "tests/export/formats/document_runs_fixture.h"
#include "tests/export/formats/html_fixture.h"

namespace ox_test {
namespace {

// Fixture for documents that go to one file per page, the mode in which the navigator and its
// links appear. The helpers build the expected markup piece by piece, so the tests can compare
// exact bytes.
class HtmlNavigatorTest : public HtmlFixture<ToxHTMLEngine> {
 protected:
  // The base SetUp runs first, and single-file output is switched off afterwards. Tests that need
  // one file turn the option back on themselves.
  void SetUp() override {
    HtmlFixture::SetUp();
    engine.Preferences().SingleFile = false;
  }
  // Image links from a 20 x 10 picture: a horizontal block of 135 x 15 pixels.
  void UsePictureLinks() {
    // The block's size follows from this picture. The expected figures equal one and a half times
    // the picture for each link, and four and a half links along the run: 20 * 1.5 * 4.5 = 135
    // wide and 10 * 1.5 = 15 high when horizontal, 20 * 1.5 = 30 wide and 10 * 1.5 * 4.5 = 67.5
    // high when vertical. Another picture size changes the numbers in both placing tests.
    platform::TBitmap picture;
    picture.SetPixelFormat(platform::pf24bit);
    picture.SetSize(20, 10);
    picture.SaveToFile(folder.File("arrow.bmp"));
    engine.Navigator.UseTextLinks = false;
    engine.Navigator.LinkImageFirst = engine.Navigator.LinkImagePrev = engine.Navigator.LinkImageNext =
        engine.Navigator.LinkImageLast = folder.File("arrow.bmp");
  }
  // The page callback draws nothing, so whatever stands in the body comes from the engine itself.
  void RunEmpty(Integer pages) { Run([](Integer) {}, pages); }
  std::string Page(Integer n) { return ReadFile(folder.File("out" + std::to_string(n) + ".htm")); }
  // The markup between the body's content and "</body>".
  static std::string Footer(const std::string& page) {
    // A page without a navigator gives an empty string, so a comparison fails with readable output
    // instead of substr throwing on npos.
    const std::size_t start = page.find("<div id=\"oxNavigator\""), end = page.find("</body>");
    return start == std::string::npos ? std::string() : page.substr(start, end - start);
  }
  // With an empty href the attribute is left out altogether. An inactive link is therefore still
  // an anchor with its title, class and caption, but it leads nowhere.
  static std::string TextLink(const std::string& href, const std::string& title, const std::string& text) {
    return "<a " + (href.empty() ? std::string() : "href=\"" + href + "\" ") + "title=\"" + title +
           "\" class=\"A1\" style=\"text-decoration: none\">" + text + "</a>";
  }
};

TEST_F(HtmlNavigatorTest, EachPageLinksToTheOthersAndTheEndsHaveInactiveLinks) {
  RunEmpty(3);
  const std::string open =
      "<div id=\"oxNavigator\" style=\"position: absolute; visibility: hidden\"><div style=\"position: absolute; "
      "font: 20pt 'Wingdings', sans-serif; color: #0000FF\">";
  // On the first page First and Previous have no target. Next names the following file, and Last
  // must already know the final page number, 3.
  EXPECT_EQ(Footer(Page(1)), open + TextLink("", "First", "\xD9") + "&nbsp;" + TextLink("", "Previous", "\xD7") +
                                 "&nbsp;" + TextLink("out2.htm", "Next", "\xD8") + "&nbsp;" +
                                 TextLink("out3.htm", "Last", "\xDA") + "</div>\r\n</div>\r\n");
  // The last page mirrors the first: the two backward links have targets and the two forward ones
  // do not.
  EXPECT_EQ(Footer(Page(3)), open + TextLink("out1.htm", "First", "\xD9") + "&nbsp;" +
                                 TextLink("out2.htm", "Previous", "\xD7") + "&nbsp;" + TextLink("", "Next", "\xD8") +
                                 "&nbsp;" + TextLink("", "Last", "\xDA") + "</div>\r\n</div>\r\n");
  const std::string page = Page(2);
  // These rules use 18pt Arial although the block itself is set in 20pt Wingdings. The hover rule
  // swaps the text and background colours of the other two.
  EXPECT_NE(page.find("\r\nSN:link {font:18pt Arial; text-decoration:none; color:#0000FF; background-color:#FFFFFF}"
                      "\r\nSN:visited {font:18pt Arial; text-decoration:none; color:#0000FF; background-color:#FFFFFF}"
                      "\r\nSN:hover {font:18pt Arial; text-decoration:none; color:#FFFFFF;background-color:#0000FF}"
                      "\r\nSPAN {"),
            std::string::npos);
  // The onload call and the doAll function in the script go together. With only the navigator to
  // start, doAll calls initNavigator and nothing else.
  EXPECT_NE(page.find("<body onload=\"doAll()\">"), std::string::npos);
  EXPECT_NE(page.find("\r\nfunction doAll(){\r\ninitNavigator();\r\n}\r\n-->\r\n</script>"), std::string::npos);
}

TEST_F(HtmlNavigatorTest, PagesExportedFromADocumentLinkToThePagesAfterThem) {
  // Each page's navigator names pages drawn after it, so pages are not written ahead of them.
  std::vector<TRunLine> lines;
  for (int i = 0; i < 60; ++i) lines.push_back({{u"A line of the document", 0}});
  // Here the pages come from a laid-out document and its own Export call, not from the fixture's
  // page loop.
  TRunsViewer document(lines);
  const Integer pages = document.pages.PageCount();
  // The checks below need a third page, because page 2 must link forward to out3.htm. The exact
  // count depends on the layout, so the name of the last file is built from PageCount.
  ASSERT_GE(pages, 3);
  document.Export(engine);
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const std::string last = "out" + std::to_string(pages) + ".htm";
  EXPECT_NE(Footer(Page(1)).find(TextLink("out2.htm", "Next", "\xD8") + "&nbsp;" + TextLink(last, "Last", "\xDA")),
            std::string::npos);
  EXPECT_NE(Footer(Page(2)).find(TextLink("out3.htm", "Next", "\xD8")), std::string::npos);
}

TEST_F(HtmlNavigatorTest, OnePageOrOneFileGetsNoNavigatorNorScript) {
  for (const bool singleFile : {false, true}) {
    engine.Preferences().SingleFile = singleFile;
    // Two separate reasons for having no navigator are tried: a single page in per-page mode, and
    // single-file output even with two pages. The file name follows the mode, out1.htm or out.htm.
    RunEmpty(singleFile ? 2 : 1);
    const std::string page = ReadFile(folder.File(singleFile ? "out.htm" : "out1.htm"));
    EXPECT_EQ(page.find("oxNavigator"), std::string::npos) << singleFile;
    EXPECT_EQ(page.find("<script"), std::string::npos) << singleFile;
    // Without a script the body element must carry no onload call, which would name a function
    // that does not exist.
    EXPECT_NE(page.find("<body>"), std::string::npos) << singleFile;
    // The link rules stand in every per-page file.
    EXPECT_EQ(page.find("SN:link") == std::string::npos, singleFile);
  }
}

TEST_F(HtmlNavigatorTest, ABlockFixedToThePageSitsAtItsPlace) {
  UsePictureLinks();
  engine.Navigator.NavigatorType = ntFixedToPage;
  // The offsets are what remains of the page beside the block. Bottom right is 300 - 15 = 285 and
  // 400 - 135 = 265. The centre is half of that, 142.5 and 132.5, written as 142 and 132. The
  // vertical block ends at 300 - 67.5 = 232.5, written as 232, and its centred top is 232.5 / 2 =
  // 116.25, written as 116.
  struct Case {
    ToxHTMLNavigatorPosition Position;
    ToxHTMLNavigatorOrientation Orientation;
    const char* Style;
  };
  // The page is 400 x 300; the block 135 x 15 side by side, 30 x 67.5 one below the other.
  for (const Case& c : {Case{npBottomRight, noHorizontal, "top: 285px; left: 265px; "},
                        Case{npCenter, noHorizontal, "top: 142px; left: 132px; "},
                        Case{npTopLeft, noHorizontal, "top: 0px; left: 0px; "},
                        Case{npBottomRight, noVertical, "top: 232px; left: 370px; width: 1px; "},
                        Case{npCenterLeft, noVertical, "top: 116px; left: 0px; width: 1px; "}}) {
    engine.Navigator.NavigatorPosition = c.Position;
    engine.Navigator.NavigatorOrientation = c.Orientation;
    RunEmpty(2);
    const std::string page = Page(1);
    // A vertical block puts a line break between its links, and its style also gets a width of
    // 1px.
    const std::string separator = c.Orientation == noVertical ? "<br>" : "&nbsp;";
    // Picture links carry the title as their alt text and have neither the A1 class nor the
    // decoration style of text links. First and Previous are inactive because this is page 1.
    EXPECT_NE(page.find("<div style=\"position: absolute; " + std::string(c.Style) +
                        "font: 20pt 'Wingdings', sans-serif; color: #0000FF\"><a title=\"First\"><img src=\"arrow.bmp\" "
                        "alt=\"First\"></a>" +
                        separator + "<a title=\"Previous\"><img src=\"arrow.bmp\" alt=\"Previous\"></a>" + separator +
                        "<a href=\"out2.htm\" title=\"Next\">"),
              std::string::npos)
        << c.Style;
    EXPECT_EQ(page.find("<script"), std::string::npos);  // nothing to move
  }
}

TEST_F(HtmlNavigatorTest, TheScriptPlacesTheBlockAtTheChosenCornerOfTheWindow) {
  UsePictureLinks();
  // Each case holds the expressions for both script branches. The document.all branch measures
  // through document.body, the getElementById branch through the window's own offsets and inner
  // size.
  struct Case {
    ToxHTMLNavigatorPosition Position;
    const char* IETop;
    const char* IELeft;
    const char* Top;
    const char* Left;
  };
  // The far corner subtracts the whole block, 15 and 135. The centre subtracts half of it, 7.5 and
  // 67.5, written as 8 and 68; together with 142.5 giving 142 in the page-fixed test, this fits
  // rounding halves to even. At the top left nothing is subtracted and the term disappears.
  for (const Case& c :
       {Case{npBottomRight, "document.body.scrollTop + document.body.clientHeight - 15",
             "document.body.scrollLeft + document.body.clientWidth - 135",
             "window.pageYOffset + window.innerHeight - 15", "window.pageXOffset + window.innerWidth - 135"},
        Case{npCenter, "document.body.scrollTop + (document.body.clientHeight / 2) - 8",
             "document.body.scrollLeft + (document.body.clientWidth / 2) - 68",
             "window.pageYOffset + (window.innerHeight / 2) - 8", "window.pageXOffset + (window.innerWidth / 2) - 68"},
        Case{npTopLeft, "document.body.scrollTop", "document.body.scrollLeft", "window.pageYOffset",
             "window.pageXOffset"}}) {
    engine.Navigator.NavigatorPosition = c.Position;
    RunEmpty(2);
    const std::string page = Page(2);
    const std::string placing = "\t\tdocument.all.oxNavigator.style.pixelTop = " + std::string(c.IETop) +
                                ";\r\n\t\tdocument.all.oxNavigator.style.pixelLeft = " + c.IELeft + ";\r\n";
    // style.top takes a CSS length, so the sum stands in parentheses and gets 'px' appended, while
    // pixelTop above takes a bare number.
    const std::string dom = "\t\tdocument.getElementById('oxNavigator').style.top = (" + std::string(c.Top) +
                            ") + 'px';\r\n\t\tdocument.getElementById('oxNavigator').style.left = (" + c.Left +
                            ") + 'px';\r\n";
    EXPECT_NE(page.find("<script type=\"text/javascript\">\r\n<!--\r\nfunction floatNavigator() {\r\n"
                        "\tif(document.all) {\r\n" +
                        placing + "\t}\r\n\telse if(document.getElementById){\r\n" + dom + "\t}\r\n}\r\n"),
              std::string::npos)
        << c.IETop;
    // Resizing must put the block where floating does, so both functions are held to the same
    // placing lines. A change to the positions has to reach both.
    EXPECT_NE(page.find("function SetResizeLeft() {\r\n\tif(document.all) {\r\n" + placing +
                        "\t}\r\n\telse if(document.getElementById) {\r\n" + dom + "\t}\r\n}\r\n"),
              std::string::npos);
  }
}

TEST_F(HtmlNavigatorTest, AutoScrollAloneGivesTheScrollingScript) {
  engine.Preferences().SingleFile = true;
  engine.Preferences().AutoScroll = true;
  RunEmpty(2);
  const std::string page = ReadFile(folder.File("out.htm"));
  EXPECT_NE(page.find("<!--\r\n\r\nvar speed = 1;\r\n"), std::string::npos);
  // With no navigator, doAll starts only the scrolling.
  EXPECT_NE(page.find("function startit(){\r\n\tsetInterval(\"scrollwindow()\", 25);\r\n}\r\n"
                      "\r\nfunction doAll(){\r\ninitialize();\r\n}\r\n-->"),
            std::string::npos);
  // This covers the block's id as well as the names of the navigator's functions, so no part of
  // its script may remain.
  EXPECT_EQ(page.find("Navigator"), std::string::npos);
  EXPECT_NE(page.find("<body onload=\"doAll()\">"), std::string::npos);
}

TEST_F(HtmlNavigatorTest, TheScriptFileHoldsTheScriptThePagesName) {
  engine.OutputScriptsToJSFile = true;
  // Scrolling is on together with the navigator, so doAll must call both starters, initNavigator
  // first.
  engine.Preferences().AutoScroll = true;
  engine.Preferences().OptimizeForIE = true;
  engine.OutputStylesToCSSFile = true;
  RunEmpty(2);
  // No name was set, so the engine builds one from the document's name, out, and the test reads it
  // back after the run.
  EXPECT_EQ(engine.JSFileName, folder.File("out_JS.js"));
  EXPECT_EQ(engine.RelatedFileNames(),
            (std::vector<std::string>{folder.File("out_CSS.css"), folder.File("out_JS.js")}));
  const std::string script = ReadFile(folder.File("out_JS.js"));
  // The file begins with code and ends with the closing brace of doAll. The script element and the
  // comment marks belong only to the inline form.
  EXPECT_EQ(script.rfind("function floatNavigator() {\r\n", 0), 0u);
  EXPECT_TRUE(script.ends_with("}\r\n\r\nfunction doAll(){\r\ninitNavigator();\r\ninitialize();\r\n}")) << script;
  EXPECT_NE(Page(1).find("<script type=\"text/javascript\" src=\"out_JS.js\">\r\n</script>"), std::string::npos);
  // The style sheet carries the links' rules.
  const std::string styles = ReadFile(folder.File("out_CSS.css"));
  // In the style sheet the general link rules come first and use the navigator's own font and
  // colours, unlike the Arial rules of the plain pages.
  EXPECT_EQ(styles.rfind("a:link {font: 20pt 'Wingdings', sans-serif; text-decoration: none; color: #0000FF; background-color: "
                         "#FFFFFF}\r\na:visited {font: 20pt 'Wingdings', sans-serif; text-decoration: none; color: #0000FF; "
                         "background-color: #FFFFFF}\r\na:hover {font: 20pt 'Wingdings', sans-serif; text-decoration: none; color: "
                         "#FFFFFF; background-color: #0000FF}\r\nbody {",
                         0),
            0u)
      << styles;
  EXPECT_NE(styles.find("\r\n.A1:hover {font: 20pt 'Wingdings', sans-serif; text-decoration: none; color: #FFFFFF; "
                        "background-color: #0000FF}\r\nSPAN"),
            std::string::npos);
}

TEST_F(HtmlNavigatorTest, AStyleSheetOrScriptFileThatCannotBeMadeSaysSo) {
  for (const bool script : {true, false}) {
    SCOPED_TRACE(script ? "script" : "style sheet");
    engine.OutputScriptsToJSFile = script;
    // The folder missing/dir is not created, so neither file can be opened. Both names are set in
    // each round, and the options alone decide which error comes.
    engine.JSFileName = folder.File("missing/dir/nav.js");
    engine.Preferences().OptimizeForIE = !script;
    engine.OutputStylesToCSSFile = !script;
    engine.CSSFileName = folder.File("missing/dir/styles.css");
    // The document is driven by hand because the failure is expected in EndDoc, while Run asserts
    // that the document finished. The script round needs more than one page, since a single page
    // gets no script.
    engine.BeginDoc();
    engine.NewPage();
    try {
      engine.EndDoc();
      // ADD_FAILURE records the failure without throwing, so a missing exception cannot pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const EFileCreateError& e) {
      EXPECT_STREQ(e.what(), script ? "JavaScript File Creation Error" : "CSS File Creation Error");
    }
    // The same engine serves the second round, so BeginDoc must also work from the error state.
    EXPECT_EQ(engine.EngineStatus(), esError);
  }
}

TEST_F(HtmlNavigatorTest, AMissingLinkPictureStopsOnlyANavigatorThatIsShown) {
  engine.Navigator.UseTextLinks = false;
  engine.Navigator.LinkImageFirst = folder.File("none.bmp");
  engine.Navigator.Enabled = false;
  RunEmpty(2);  // asserts the document finished
  engine.Preferences().SingleFile = true;
  engine.Navigator.Enabled = true;
  RunEmpty(2);
  engine.Preferences().SingleFile = false;
  // Only now are the navigator enabled and the output per page. The error already comes from
  // BeginDoc, before any page is drawn.
  EXPECT_ANY_THROW(engine.BeginDoc());
}

TEST_F(HtmlNavigatorTest, CaptionsAndFontNamesStayText) {
  // The caption tries to close its link and open a script element; the font name tries to end the
  // style attribute and add a declaration.
  engine.Navigator.LinkTextNext = u"</a><script>alert(1)</script>";
  engine.Navigator.LinkFont().SetName("x\"; background: url(javascript:alert(1))");
  engine.Preferences().OptimizeForIE = true;
  RunEmpty(2);
  const std::string page = Page(1);
  // The engine's own script elements carry a type attribute, so a bare tag could only come from
  // the caption.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("title=\"Next\" class=\"A1\" style=\"text-decoration: none\">&lt;/a&gt;&lt;script&gt;alert(1)"
                      "&lt;/script&gt;</a>"),
            std::string::npos);
  EXPECT_EQ(page.find("x\""), std::string::npos);
  // Each escape ends with a space that belongs to it. After the semicolon there are two spaces,
  // one ending the escape and one from the font name itself.
  EXPECT_NE(page.find("font: 20pt 'x\\22 \\3B  background\\3A  url\\28 javascript\\3A alert\\28 1\\29 \\29 ', 'Liberation Sans', sans-serif; "
                      "color: #0000FF\">"),
            std::string::npos);
  // The link classes follow the style classes of the head.
  EXPECT_NE(page.find("\r\n.A1:link {font: 20pt 'x\\22 "), std::string::npos);
}

TEST_F(HtmlNavigatorTest, ACopyKeepsEverySettingAndItsOwnFont) {
  ToxHTMLNavigator navigator;
  navigator.LinkTextFirst = u"<<";
  navigator.NavigatorPosition = npCenter;
  navigator.LinkFont().SetName("Arial");
  engine.Navigator = navigator;
  // Renaming the original's font after the assignment shows whether the two objects share it.
  navigator.LinkFont().SetName("Courier New");
  EXPECT_EQ(engine.Navigator.LinkTextFirst, u"<<");
  EXPECT_EQ(engine.Navigator.NavigatorPosition, npCenter);
  EXPECT_EQ(engine.Navigator.LinkFont().Name(), "Arial");
  // Only the name was changed above, so the default size of 20 must come along with the copy.
  EXPECT_EQ(engine.Navigator.LinkFont().Size(), 20);
}

}  // namespace
}  // namespace ox_test
