// The HTML and XHTML engines' documents: the page head byte by byte, single-file and per-page
// output with page offsets and page-end rules, style classes, the style sheet file, and what a
// file that cannot be made does.
#include "export/core/support/doc_utils.h"
#include "export/formats/html/html_markup.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "tests/export/formats/html_fixture.h"
#include "tests/support/utf8.h"

namespace ox_test {
namespace {

using HtmlEngineTest = HtmlFixture<ToxHTMLEngine>;
using XhtmlEngineTest = HtmlFixture<ToxXHTMLEngine>;

using zt_test::Utf8;

// The comparison takes in everything before the body tag, so a head line that is added, dropped or
// moved fails here as surely as a wrong escape. Should the page have no plain "<body>", find gives
// npos, substr returns the whole page and the comparison fails too.
TEST_F(HtmlEngineTest, HeadEscapesEveryDocumentValueAndNamesTheCharset) {
  engine.DocInfo().SetTitle(u"Sales & <Costs>");
  engine.DocInfo().SetSubject(u"\"quoted\"");
  // U+00E9 exists in windows-1252, so it is expected as the single byte E9, not as a character
  // reference.
  engine.DocInfo().SetAuthor(u"A\u00E9");
  // A name from Names and the value at the same place in Values make one meta line. The name is
  // escaped like a value: the quote and brackets in it become &quot;, &gt; and &lt;, so they
  // cannot end the attribute.
  engine.CustomMetaInfo.Names = {u"x\"><script>"};
  engine.CustomMetaInfo.Values = {u"1"};
  const std::string page = RunOne([] {});
  EXPECT_EQ(
      page.substr(0, page.find("<body>")),
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
      "<html> <head>\r\n"
      "<title>Sales &amp; &lt;Costs&gt;</title>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
      "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
      "<meta name=\"Subject\" content=\"&quot;quoted&quot;\">\r\n"
      "<meta name=\"Keywords\" content=\"\">\r\n"
      "<meta name=\"Author\" content=\"A\xE9\">\r\n"
      "<meta name=\"Creator\" content=\"\">\r\n"
      "<meta name=\"Producer\" content=\"Pelloric Ombrexa v3.0.4.286\">\r\n"
      "<meta name=\"x&quot;&gt;&lt;script&gt;\" content=\"1\">\r\n"
      "<style type=\"text/css\">\r\n<!--\r\nbody {background: no-repeat center fixed}\r\n"
      "SPAN {position: absolute; visibility: hidden}\r\n-->\r\n</style>\r\n</head>\r\n");
  // 18 characters are two 7-character closing tags with a 2-character line end after each.
  EXPECT_EQ(page.substr(page.size() - 18), "</body>\r\n</html>\r\n");
}

TEST_F(XhtmlEngineTest, XhtmlIsXmlInUtf8WithItsOwnHead) {
  engine.DocInfo().SetTitle(u"\u0416 & co");
  // Set before the run because the head is written during it. This is what puts #FFFFFF into the
  // body rule; the HTML head test leaves the property alone and gets a rule without a colour.
  engine.TransparentBackground = false;
  // In UTF-8 both characters can be written directly: U+0416 as the two bytes D0 96 and U+20AC as
  // the three bytes E2 82 AC. The HTML engine has to use a reference for the first one.
  const std::string page = RunOne([&] { engine.TextOut(10, 10, u"\u0416\u20AC"); });
  EXPECT_EQ(page.substr(0, page.find("<meta name=\"Subject\"")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\r\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\"> <head>\r\n"
            "<title>\xD0\x96 &amp; co</title>\r\n"
            "<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=UTF-8\" />\r\n"
            "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\" />\r\n");
  // The body rule follows the style tag directly, without the "<!--" line that the HTML engine
  // puts between them.
  EXPECT_NE(page.find("<style type=\"text/css\">\r\nbody {background: #FFFFFF no-repeat center fixed}\r\n"),
            std::string::npos);
  EXPECT_NE(page.find("</head>\r\n<body>\r\n"), std::string::npos);  // no bgcolor in XHTML 1.1
  EXPECT_NE(page.find(">\xD0\x96\xE2\x82\xAC</div>"), std::string::npos);
  EXPECT_EQ(engine.FileDescription(), "Extended HyperText Markup Language");
}

TEST_F(HtmlEngineTest, CharactersTheCodePageLacksBecomeReferences) {
  // 0x0416 is 1046 in decimal, the number in the reference. The second character is in the code
  // page and stays one byte, so one text shows both outcomes.
  const std::string page = RunOne([&] { engine.TextOut(10, 10, u"\u0416\u00E9"); });
  EXPECT_NE(page.find(">&#1046;\xE9</div>"), std::string::npos);
}

TEST_F(HtmlEngineTest, CodePage1251IsNamedWindows1251) {
  // The code page belongs to the platform layer and not to this engine, so it outlives the test.
  // It goes back to 1252 straight after the run, because other tests here expect windows-1252.
  platform::SetSystemAnsiCodePage(1251);
  const std::string page = RunOne([&] { engine.TextOut(10, 10, u"\u0416"); });
  platform::SetSystemAnsiCodePage(1252);
  EXPECT_NE(page.find("charset=windows-1251\">"), std::string::npos);
  // The font's DEFAULT_CHARSET on a system that is not Western: every unit a reference.
  EXPECT_NE(page.find(">&#1046;</div>"), std::string::npos);
}

// A name typed with ".html" keeps it, in any case, for the page files too; another extension
// stays in front of the engine's own.
TEST_F(HtmlEngineTest, AFileNameTypedWithHtmlKeepsIt) {
  // Each case gives the name as typed, the output mode and the full list of files the folder must
  // then hold.
  struct Case {
    const char* typed;
    bool singleFile;
    std::vector<std::string> files;
  };
  // In per-page output the page number goes between the name and its extension, so "Page.HTML"
  // gives "Page1.HTML" and "Page2.HTML".
  const Case cases[] = {{"page.html", true, {"page.html"}},
                        {"Page.HTML", false, {"Page1.HTML", "Page2.HTML"}},
                        {"page.htm", true, {"page.htm"}},
                        {"page.xml", true, {"page.xml.htm"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new folder for each case keeps the files of earlier cases out of the listing. The engine
    // is shared by all four, so the mode and the file name are set again each time.
    zt_test::TempDir dir;
    engine.Preferences().SingleFile = c.singleFile;
    engine.SetFileName(dir.File(c.typed));
    // Two pages are drawn in the single-file cases as well, which still expect one file.
    Run([&](Integer) { engine.TextOut(10, 20, u"text"); }, 2);
    EXPECT_EQ(dir.Files(), c.files);
  }
}

TEST_F(HtmlEngineTest, SingleFileStacksPagesWithOffsetsAndPageEndRules) {
  Run([&](Integer page) { engine.TextOut(10, 20, page == 1 ? u"one" : u"two"); }, 2);
  // The list has an entry for each page, so the one file is named twice.
  EXPECT_EQ(engine.HTMLFileNames(), (std::vector<std::string>{folder.File("out.htm"), folder.File("out.htm")}));
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"out.htm"});
  const std::string page = ReadFile(folder.File("out.htm"));
  // Page 1 starts 2 pixels down, page 2 another Round(300) lower; the rules at 298 and 596.
  EXPECT_NE(page.find("top: 22px; left: 10px; "), std::string::npos);
  // 322 is the text's own 20, plus the 2 at the top, plus the 300 of the first page.
  EXPECT_NE(page.find("top: 322px; left: 10px; "), std::string::npos);
  EXPECT_NE(page.find("<div style=\"position: absolute; top: 298px\"><hr size=\"2\" width=\"390\" noshade></div>"),
            std::string::npos);
  EXPECT_NE(page.find("top: 596px\"><hr"), std::string::npos);
  // The first and last match are at the same place, so the two pages share one body.
  EXPECT_EQ(page.find("</body>"), page.rfind("</body>"));
}

TEST_F(HtmlEngineTest, PerPageFilesAreCompleteDocuments) {
  engine.Preferences().SingleFile = false;
  std::vector<Integer> asked;
  // The handler receives the proposed name by reference. Leaving it untouched, as for page 1,
  // keeps "out1.htm".
  engine.OnNeedFileName = [&](platform::TObject*, std::string& name, Integer page) {
    asked.push_back(page);
    // The name is given without an extension and the file comes out as "second.htm", so the engine
    // adds its own to names from the handler too.
    if (page == 2) name = folder.File("second");
  };
  Run([&](Integer page) { engine.TextOut(10, 20, page == 1 ? u"one" : u"two"); }, 2);
  EXPECT_EQ(asked, (std::vector<Integer>{1, 2}));
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"out1.htm", "second.htm"}));
  for (const char* name : {"out1.htm", "second.htm"}) {
    const std::string page = ReadFile(folder.File(name));
    // rfind from position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(page.rfind("<!DOCTYPE", 0), 0u);
    EXPECT_NE(page.find("top: 20px; left: 10px; "), std::string::npos) << name;  // no offset
    EXPECT_EQ(page.find("<hr"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 18), "</body>\r\n</html>\r\n");
  }
}

TEST_F(HtmlEngineTest, OptimizedOutputNamesOtherFontsAsClassesPerPage) {
  engine.Preferences().OptimizeForIE = true;
  engine.Preferences().SingleFile = false;
  platform::TFont own;
  // A copy taken before any drawing. It serves both as the font expected in the DIV rule and as
  // the one to go back to after each page.
  own.Assign(engine.Font());
  Run(
      [&](Integer page) {
        engine.TextOut(0, 0, u"own");
        engine.Font().SetSize(20);
        engine.TextOut(0, 30, u"big");
        // Page 1 uses two fonts besides its own and needs S0 and S1. Page 2 uses one, so its style
        // sheet must stop at S0: classes are counted anew for each page file.
        if (page == 1) {
          engine.Font().SetColor(platform::clRed);
          engine.TextOut(0, 60, u"red");
        }
        // Makes page 2 begin with the same font as page 1, whatever the drawing above has left
        // set.
        engine.SetFont(own);
      },
      2);
  const std::string one = ReadFile(folder.File("out1.htm"));
  const std::string two = ReadFile(folder.File("out2.htm"));
  EXPECT_NE(one.find("DIV {position:absolute; font:" + Utf8(FontToCSS(own)) + "}\r\n.S0 {"), std::string::npos);
  EXPECT_NE(one.find("top: 0px; left: 0px; white-space: nowrap; width:"), std::string::npos);
  EXPECT_EQ(one.find("position: absolute; top"), std::string::npos);  // the DIV rule places them
  // The style attribute closes right after the width and no class follows, because this text uses
  // the font of the DIV rule.
  EXPECT_NE(one.find("px; \">own</div>"), std::string::npos);
  EXPECT_NE(one.find("\" class=\"S0\">big</div>"), std::string::npos);
  EXPECT_NE(one.find("\" class=\"S1\">red</div>"), std::string::npos);
  EXPECT_NE(two.find("\" class=\"S0\">big</div>"), std::string::npos);
  EXPECT_EQ(two.find(".S1 {"), std::string::npos);
}

TEST_F(HtmlEngineTest, StyleSheetFileHoldsTheClassesOfTheWholeDocument) {
  engine.Preferences().OptimizeForIE = true;
  engine.OutputStylesToCSSFile = true;
  Run([&](Integer) {
    // The size is put back after drawing; the text at size 30 is there to give the style sheet a
    // class to hold.
    const Integer size = engine.Font().Size();
    engine.Font().SetSize(30);
    engine.TextOut(0, 0, u"x");
    engine.Font().SetSize(size);
  });
  EXPECT_EQ(engine.CSSFileName, folder.File("out_CSS.css"));
  EXPECT_EQ(engine.RelatedFileNames(), std::vector<std::string>{folder.File("out_CSS.css")});
  const std::string page = ReadFile(folder.File("out.htm"));
  // The link names the sheet without its folder, while CSSFileName and RelatedFileNames carry the
  // full path.
  EXPECT_NE(page.find("<link rel=\"stylesheet\" href=\"out_CSS.css\" type=\"text/css\">"), std::string::npos);
  EXPECT_EQ(page.find(".S0 {"), std::string::npos);
  const std::string css = ReadFile(folder.File("out_CSS.css"));
  EXPECT_NE(css.find("\r\n.S0 {font:"), std::string::npos);
}

TEST_F(HtmlEngineTest, StyleSheetNeedsOptimizedOutput) {
  // OptimizeForIE is not turned on here, and without it this setting yields neither a link nor a
  // second file.
  engine.OutputStylesToCSSFile = true;
  const std::string page = RunOne([&] { engine.TextOut(0, 0, u"x"); });
  EXPECT_EQ(page.find("<link"), std::string::npos);
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"out.htm"});
}

TEST_F(HtmlEngineTest, TheBackgroundPictureIsASideFileNamedForWhatItHolds) {
  platform::TBitmap picture;
  picture.SetPixelFormat(platform::pf24bit);
  picture.SetSize(8, 8);
  engine.BackgroundImage().SetGraphic(&picture);
  // Tiling is what turns into "repeat" in the body rule.
  engine.SetBackgroundImageDisplayType(dtTile);
  engine.Preferences().SingleFile = false;
  // The format chosen here decides both the extension of the picture file and its contents, which
  // is why the first six bytes are read as well.
  engine.ImageSettings().SetOutputImageFormat(ifGIF);
  Run([&](Integer) { engine.TextOut(0, 0, u"x"); }, 2);
  // A GIF file, written once for both pages.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"out1.htm", "out2.htm", "out_BG.gif"}));
  EXPECT_EQ(ReadFile(folder.File("out_BG.gif")).substr(0, 6), "GIF87a");
  EXPECT_NE(ReadFile(folder.File("out2.htm")).find("body {background: url(out_BG.gif) repeat center fixed}"),
            std::string::npos);
  EXPECT_EQ(engine.RelatedFileNames(), std::vector<std::string>{folder.File("out_BG.gif")});
}

TEST_F(HtmlEngineTest, ImageFormatsAreThoseAPageCanShow) {
  std::string message;
  for (ToxOutputImageFormat format : {ifBMP, ifJPEG, ifGIF, ifPNG})
    EXPECT_TRUE(engine.IsImageFormatSupported(format, message));
  // The message is filled in by the refusal, so it is read after this call.
  EXPECT_FALSE(engine.IsImageFormatSupported(ifMetafile, message));
  EXPECT_EQ(message, "HTML Engine does not support this image format");
}

TEST_F(HtmlEngineTest, AFileThatCannotBeMadeEndsTheDocumentWithoutItsSideFiles) {
  engine.Preferences().SingleFile = false;
  engine.OnNeedFileName = [&](platform::TObject*, std::string& name, Integer page) {
    // The folder "missing/dir" is never created, so the file for page 2 cannot be opened while
    // page 1 has a usable name.
    if (page == 2) name = folder.File("missing/dir/page");
  };
  // The calls are made one by one because Run asserts that the document finished, and this one
  // must not.
  engine.BeginDoc();
  // An ellipse is written as a side image, so page 1 has a picture that could be left behind.
  engine.Ellipse(0, 0, 20, 20, false);
  engine.NewPage();
  engine.TextOut(0, 0, u"x");
  // The failure comes out of EndDoc; NewPage and TextOut before it must not throw.
  EXPECT_THROW(engine.EndDoc(), EFileCreateError);
  EXPECT_EQ(engine.EngineStatus(), esError);
  // Nothing may remain, neither the picture nor the file of page 1, whose own name was fine.
  EXPECT_TRUE(folder.Files().empty());
}

}  // namespace
}  // namespace ox_test
