// The table of contents of the HTML engines: anchors at the entries' places in the pages, the
// table-of-contents page with nested lists of links relative to it, URL entries, and what a
// document without entries or written to a stream gets.
#include <filesystem>

#include "export/formats/html/html_markup.h"
#include "tests/export/formats/html_fixture.h"

namespace ox_test {
namespace {

using HtmlTocTest = HtmlFixture<ToxHTMLEngine>;
using XhtmlTocTest = HtmlFixture<ToxXHTMLEngine>;

// The lines of the table-of-contents page from its heading on.
std::string Lists(const std::string& page) { return page.substr(page.find("<h2")); }

TEST_F(HtmlTocTest, SingleFileAnchorsSitAtTheirPagesOffsetsAndThePageNestsTheEntries) {
  Run(
      [&](Integer page) {
        // All the entries are added while page 2 is drawn, the one for page 1 included. An anchor
        // may therefore belong to a page that has already been drawn.
        if (page == 2) {
          EXPECT_EQ(engine.AddTOCItem(u"A", -1, 1, 100), 0);
          // The second argument is the index of the parent, as returned by an earlier call, and -1
          // means the top level. The place on the page is then moved by the page's start: B at 50
          // on page 2 lands at 302 + 50 = 352, A at 100 on page 1 at 2 + 100 = 102.
          EXPECT_EQ(engine.AddTOCItem(u"B", 0, 2, 50), 1);
          EXPECT_EQ(engine.AddTOCItem(u"C", -1, 2, 10), 2);
        }
      },
      2);
  // Page 2 starts Round(300) + 2 pixels down.
  EXPECT_EQ(Body(ReadFile(folder.File("out.htm"))),
            (std::vector<std::string>{
                "<a style=\"position: absolute; top: 102px;\" name=\"oxTOC0\">&nbsp;</a>",
                "<a style=\"position: absolute; top: 352px;\" name=\"oxTOC1\">&nbsp;</a>",
                "<a style=\"position: absolute; top: 312px;\" name=\"oxTOC2\">&nbsp;</a>",
            }));
  const std::string toc = ReadFile(folder.File("out_TOC.htm"));
  EXPECT_EQ(toc.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
  EXPECT_NE(toc.find("<title>Table Of Contents</title>"), std::string::npos);
  const std::string font = "\" style=\"font: 8pt 'Tahoma', sans-serif; color: #000000\">";
  // The list of children stands inside its parent's item, so the item of A closes only after the
  // inner list, while B and C close at once. The order is that of the entries and not of their
  // heights: C is higher on page 2 than B but comes later.
  EXPECT_EQ(Lists(toc), "<h2 style=\"text-align: center; font: 8pt 'Tahoma', sans-serif; color: #000000\">Table Of Contents</h2>\r\n"
                        "<ul style=\"list-style-type: none\">\r\n"
                        "<li><a href=\"out.htm#oxTOC0" +
                            font +
                            "A</a>\r\n"
                            "<ul style=\"list-style-type: none\">\r\n"
                            "<li><a href=\"out.htm#oxTOC1" +
                            font +
                            "B</a></li>\r\n"
                            "</ul>\r\n</li>\r\n"
                            "<li><a href=\"out.htm#oxTOC2" +
                            font +
                            "C</a></li>\r\n"
                            "</ul>\r\n</body>\r\n</html>\r\n");
  // The contents page counts as a related file, while the main file is not in the list.
  EXPECT_EQ(engine.RelatedFileNames(), std::vector<std::string>{folder.File("out_TOC.htm")});
}

TEST_F(HtmlTocTest, PerPageLinksAreRelativeToTheContentsPage) {
  std::filesystem::create_directories(folder.File("sub"));
  std::filesystem::create_directories(folder.File("other"));
  // The document and its contents page go to sub, while the handler below moves page 2 to other.
  // Links between the two folders must therefore climb one level.
  engine.SetFileName(folder.File("sub/out"));
  engine.Preferences().SingleFile = false;
  // The name is given without an extension, and the engine adds .htm. Page 1 keeps the name it was
  // offered.
  engine.OnNeedFileName = [&](platform::TObject*, std::string& name, Integer page) {
    if (page == 2) name = folder.File("other/second page");
  };
  Run(
      [&](Integer page) {
        engine.AddTOCItem(page == 1 ? u"One" : u"Two", -1, page, 40);
        engine.TextOut(0, 0, u"x");
      },
      2);
  const std::string toc = ReadFile(folder.File("sub/out_TOC.htm"));
  EXPECT_NE(toc.find("<li><a href=\"out1.htm#oxTOC0\""), std::string::npos);
  // The link leaves the folder of the contents page, and the space in the file name is written as
  // %20.
  EXPECT_NE(toc.find("<li><a href=\"../other/second%20page.htm#oxTOC1\""), std::string::npos);
  // No page offsets in per-page files; each page has its own anchors only.
  EXPECT_NE(ReadFile(folder.File("sub/out1.htm")).find("<a style=\"position: absolute; top: 40px;\" name=\"oxTOC0\">"),
            std::string::npos);
  const std::string second = ReadFile(folder.File("other/second page.htm"));
  // Page 2 holds only its own anchor, yet the numbering runs through the whole document, so its
  // anchor is oxTOC1.
  EXPECT_EQ(second.find("oxTOC0"), std::string::npos);
  EXPECT_NE(second.find("name=\"oxTOC1\""), std::string::npos);
  // The navigator's contents link, relative to the page as well.
  EXPECT_NE(second.find("<a href=\"../sub/out_TOC.htm\" title=\"Table Of Contents\" class=\"A1\" "
                        "style=\"text-decoration: none\">]</a>&nbsp;<a href=\"../sub/out1.htm\" title=\"First\""),
            std::string::npos);
}

TEST_F(HtmlTocTest, UrlEntriesLinkOutAndTitlesStayText) {
  engine.TOCPageSettings.Title = u"<Contents> & more";
  // The general alignment comes out as left in the heading.
  engine.TOCPageSettings.TitleAlignment = haGeneral;
  // Only the heading's font is enlarged. The entries keep their own font at 8pt.
  engine.TOCPageSettings.TitleFont().SetSize(16);
  Run([&](Integer) {
    // This form takes an address instead of a page and a height, so the entry has no place in the
    // document and needs no anchor.
    engine.AddTOCItem(u"<b>Home</b> & \"away\"", -1, "https://example.org/a b");
    engine.AddTOCItem(u"Trap", -1, "javascript:alert(1)");
  });
  EXPECT_EQ(Body(ReadFile(folder.File("out.htm"))), std::vector<std::string>{});  // no anchors
  const std::string toc = ReadFile(folder.File("out_TOC.htm"));
  EXPECT_NE(toc.find("<title>&lt;Contents&gt; &amp; more</title>"), std::string::npos);
  EXPECT_NE(toc.find("<h2 style=\"text-align: left; font: 16pt 'Tahoma', sans-serif; color: #000000\">"
                     "&lt;Contents&gt; &amp; more</h2>"),
            std::string::npos);
  // In the text of the link the quotes may stay as they are, since only inside an attribute would
  // they end anything. The space in the address becomes %20.
  EXPECT_NE(toc.find("<li><a href=\"https://example.org/a%20b\" style=\"font: 8pt 'Tahoma', sans-serif; color: #000000\">"
                     "&lt;b&gt;Home&lt;/b&gt; &amp; \"away\"</a></li>"),
            std::string::npos);
  // The title of the entry may still be listed, but no link may begin with this scheme.
  EXPECT_EQ(toc.find("href=\"javascript:"), std::string::npos);
}

TEST_F(HtmlTocTest, WithoutEntriesOrFilesThereIsNoContentsPage) {
  engine.Preferences().SingleFile = false;
  Run([](Integer) {}, 2);
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"out1.htm", "out2.htm"}));
  // The navigator must leave out its contents link too, since it would lead to a page that does
  // not exist.
  EXPECT_EQ(ReadFile(folder.File("out1.htm")).find("Table Of Contents"), std::string::npos);

  // A user stream has no folder for the contents page: the pages keep their anchors.
  platform::TMemoryStream stream;
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&stream);
  // A new name is set so that any file written by mistake would appear beside the two from the
  // first run.
  engine.SetFileName(folder.File("streamed"));
  Run([&](Integer page) { engine.AddTOCItem(u"A", -1, page, 5); }, 2);
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"out1.htm", "out2.htm"}));
  // The length is passed explicitly, because the memory of a stream is not a zero-terminated
  // string.
  const std::string written(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
  // Output is still per page here, and both pages go to the one stream, so the anchor of page 2 is
  // found in it.
  EXPECT_NE(written.find("name=\"oxTOC1\""), std::string::npos);
  EXPECT_EQ(written.find("Table Of Contents"), std::string::npos);
}

TEST_F(HtmlTocTest, CharacterReferencesForAFontThatNeedsThem) {
  engine.Font().SetCharset(204);  // Cyrillic
  // The letter U+0416 is 1046 in decimal and is written as that reference, while the less-than
  // sign keeps its named form.
  Run([&](Integer) { engine.AddTOCItem(u"\u0416<", -1, 1, 0); });
  EXPECT_NE(ReadFile(folder.File("out_TOC.htm"))
                .find("#oxTOC0\" style=\"font: 8pt 'Tahoma', sans-serif; color: #000000\">&#1046;&lt;</a>"),
            std::string::npos);
}

TEST_F(XhtmlTocTest, XhtmlAnchorsAreIdsInBlocksAndTheContentsPageIsXhtml) {
  Run([&](Integer) { engine.AddTOCItem(u"\u0416", -1, 1, 20); });
  EXPECT_EQ(Body(ReadFile(folder.File("out.htm"))),
            std::vector<std::string>{
                "<div style=\"position: absolute; top: 22px;\"><a id=\"oxTOC0\">&#160;</a></div>"});
  const std::string toc = ReadFile(folder.File("out_TOC.htm"));
  // The declaration must be the very first bytes of the file, since XML allows nothing before it.
  EXPECT_EQ(toc.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE html", 0), 0u);
  EXPECT_NE(toc.find("<meta name=\"Producer\" content=\"Pelloric Ombrexa v3.0.4.286\" />\r\n</head>\r\n<body>\r\n"),
            std::string::npos);
  // These two bytes are U+0416 in UTF-8, the encoding the page declares, so no character reference
  // is needed.
  EXPECT_NE(toc.find(">\xD0\x96</a>"), std::string::npos);
}

TEST_F(HtmlTocTest, ACopyOfThePageSettingsKeepsItsOwnFonts) {
  ToxTOCPageSettings settings;
  settings.Title = u"Index";
  settings.TitleAlignment = haRight;
  settings.ItemFont().SetName("Courier New");
  engine.TOCPageSettings = settings;
  // The change comes after the assignment, so it would show in the engine if the copy shared its
  // font with the original.
  settings.ItemFont().SetName("Arial");
  EXPECT_EQ(engine.TOCPageSettings.Title, u"Index");
  EXPECT_EQ(engine.TOCPageSettings.TitleAlignment, haRight);
  EXPECT_EQ(engine.TOCPageSettings.ItemFont().Name(), "Courier New");
}

}  // namespace
}  // namespace ox_test
