// Navigation: the catalog's viewer preferences, page transitions, the outline tree of the table
// of contents and page thumbnails.
#include <gtest/gtest.h>

#include "export/core/support/export_utils.h"
#include "tests/export/pdf/pdf_test_engine.h"

namespace ox_pdf_test {
namespace {

// The hexadecimal form in which the outline objects are expected to hold their titles.
std::string TextStringHex(const UnicodeString& text) { return BinToHexStr(TextStringBytes(text)); }

class PdfOutlinesTest : public ::testing::Test {
 protected:
  // Declared before the engine, so the time is already fixed when the engine is constructed.
  FixedClock clock;
  TestPDFEngine engine;
};

TEST_F(PdfOutlinesTest, ViewerPreferencesAndTransitions) {
  ToxViewerPreferences& v = engine.ViewerPreferences();
  v.PageMode = pmFullScreen;
  v.NonFullScreenPageMode = nfspmUseThumbs;
  v.PageLayout = plTwoColumnRight;
  v.CenterWindow = v.HideMenuBar = true;
  v.PresentationMode().Duration = 3;
  v.PresentationMode().TransitionEffect = teWipeBottomToTop;
  const PdfFile file(engine.Write([](TestPDFEngine&) {}));
  // The whole body is compared, so a preference written without having been set would fail too.
  EXPECT_EQ(file.Body(1), "<<\r\n/Type/Catalog/Pages 2 0 R/PageMode/FullScreen/PageLayout/TwoColumnRight"
                          "/ViewerPreferences <</CenterWindow true/HideMenubar true/NonFullScreenPageMode/UseThumbs >>"
                          "\r\n>>\r\n");
  // Object 6 is the first page. The one Duration of 3 appears twice, as the page's display time
  // (/Dur) and as the length of the transition (/D).
  EXPECT_NE(file.Body(6).find("/Dur 3/Trans <</Type/Trans/D 3/S/Wipe/Di 90 >>"), std::string::npos);

  // Each text is what follows the "/S" key: the style name, then the dimension, motion or
  // direction that the effect needs. teNone still yields a style, /R.
  const std::pair<ToxTransitionEffect, const char*> effects[] = {
      {teNone, "/R"}, {teSplitVerticalOutward, "/Split/Dm/V/M/O"}, {teBlindsHorizontal, "/Blinds/Dm/H"},
      {teBoxInward, "/Box/M/I"}, {teDissolve, "/Dissolve"}, {teGlitterTopLeftToBottomRight, "/Glitter/Di 315"}};
  for (const auto& [effect, text] : effects)
    EXPECT_EQ(v.GetTransitionEffectAndDuration(1, effect), std::string("/Dur 1/Trans <</Type/Trans/D 1/S") + text + " >>");
  EXPECT_EQ(GetBorderStyle(2, absDashed), "/BS << /W 2/S /D >>");
}

TEST_F(PdfOutlinesTest, TableOfContentsAcceptsOnlyKnownParentsAndPages) {
  engine.Write([](TestPDFEngine& e) {
    // The arguments are title, parent index, page number and distance from the page top in pixels.
    // The result is the new entry's index, or -1 when it is refused.
    EXPECT_EQ(e.AddTOCItem(u"One", -1, 1, 0), 0);
    EXPECT_EQ(e.AddTOCItem(u"Two", 0, 1, 250), 1);
    // Only entries 0 and 1 exist at this point, so parent 2 is unknown.
    EXPECT_EQ(e.AddTOCItem(u"Bad parent", 2, 1, 0), -1);
    EXPECT_EQ(e.AddTOCItem(u"Page 3", -1, 3, 0), -1);
    e.NewPage();
    e.NewPage();
    // Accepted now that page 3 exists. It gets index 2, so the refused calls above used up no
    // index.
    EXPECT_EQ(e.AddTOCItem(u"Page 3", -1, 3, 0), 2);
    // Of the negative parents, -1 means the top level; -2 is refused.
    EXPECT_EQ(e.AddTOCItem(u"Link", -2, "https://example.org"), -1);
  });
  // Write has ended the document, so even a valid parent and link are refused.
  EXPECT_EQ(engine.AddTOCItem(u"Closed", -1, "https://example.org"), -1);
}

TEST_F(PdfOutlinesTest, OneEntryPointsAtItsPage) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) { e.AddTOCItem(u"Start", -1, 1, 0); }));
  ExpectSoundFile(file);
  EXPECT_NE(file.Body(1).find("/Type/Catalog/Pages 2 0 R/Outlines 9 0 R/PageMode"), std::string::npos);
  // Object 9 is the root of the outline, and its single entry is both first and last.
  EXPECT_EQ(file.Body(9), "<<\r\n/First 10 0 R/Last 10 0 R/Count 1\r\n>>\r\n");
  // A distance of 0 is the top of the page, 792 points up. The null leaves the reader's zoom
  // unchanged.
  EXPECT_EQ(file.Body(10), "<<\r\n/Title <" + TextStringHex(u"Start") +
                               ">/Dest [6 0 R /XYZ 0.0000 792.0000 null]/Parent 9 0 R\r\n>>\r\n");
}

TEST_F(PdfOutlinesTest, LinksAndPagesNotRendered) {
  engine.SetPagesToRender("2");
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    e.NewPage();
    // The spaces around the address are expected to be gone from the /URI string.
    e.AddTOCItem(u"Web", -1, "  https://example.org/a?b=1 ");
    // Page 1 exists in the document but is not written, so the entry is accepted and has nothing
    // to point at.
    e.AddTOCItem(u"Page one", -1, 1, 10);
    e.AddTOCItem(u"Page two", -1, 2, 100);
  }));
  ExpectSoundFile(file);
  EXPECT_EQ(file.Body(9), "<<\r\n/First 10 0 R/Last 12 0 R/Count 3\r\n>>\r\n");
  EXPECT_EQ(file.Body(10), "<<\r\n/Title <" + TextStringHex(u"Web") + ">/A <</S /URI /URI<" +
                               BinToHexStr("https://example.org/a?b=1") + "> >>/Parent 9 0 R/Next 11 0 R\r\n>>\r\n");
  // The entry keeps its title and its place between its siblings but has no /Dest; dropping it
  // would break the Prev and Next chain.
  EXPECT_EQ(file.Body(11),
            "<<\r\n/Title <" + TextStringHex(u"Page one") + ">/Parent 9 0 R/Prev 10 0 R/Next 12 0 R\r\n>>\r\n");
  // Page 2 is the only page written, so it is object 6 here. 100 pixels are 75 points, and 792 -
  // 75 = 717.
  EXPECT_EQ(file.Body(12), "<<\r\n/Title <" + TextStringHex(u"Page two") +
                               ">/Dest [6 0 R /XYZ 0.0000 717.0000 null]/Parent 9 0 R/Prev 11 0 R\r\n>>\r\n");
}

// A, B, C at the top, each with one child; C's child has a child of its own. Numbers go to the
// siblings first, then to the children from the last sibling back (C's whole subtree before B's);
// top-level entries are open, deeper ones closed.
TEST_F(PdfOutlinesTest, TreeIsNumberedSiblingsFirstAndCountsItsChildren) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    e.AddTOCItem(u"A", -1, 1, 0);          // 0
    e.AddTOCItem(u"B", -1, 1, 0);          // 1
    e.AddTOCItem(u"A1", 0, 1, 0);          // 2
    e.AddTOCItem(u"C", -1, 1, 0);          // 3
    e.AddTOCItem(u"B1", 1, 1, 0);          // 4
    e.AddTOCItem(u"C1", 3, 1, 0);          // 5
    e.AddTOCItem(u"C1a", 5, 1, 0);         // 6
  }));
  ExpectSoundFile(file);
  // One line per outline object: its number, title and links.
  std::vector<std::string> dump;
  // Object 9 is the root and 10 to 16 are the seven entries.
  for (int n = 9; n <= 16; ++n) {
    std::string body = file.Body(n);
    std::string line = std::to_string(n);
    const std::size_t title = body.find("/Title <");
    if (title != std::string::npos) {
      // "/Title <" has eight characters; the digits run from there to the closing ">".
      const std::string hex = body.substr(title + 8, body.find('>', title) - title - 8);
      std::string text;
      // A character takes four hex digits, and the first four are the byte order mark. Only the
      // low byte is read, which is enough for these plain titles: "FEFF0041" gives 0x41, "A".
      for (std::size_t i = 4; i + 4 <= hex.size(); i += 4) text += static_cast<char>(std::stoi(hex.substr(i + 2, 2), nullptr, 16));
      line += " " + text;
    }
    // key + 1 drops the slash, so "/Parent " followed by 9 is dumped as "Parent 9".
    for (const char* key : {"/Parent ", "/Prev ", "/Next ", "/First ", "/Last "})
      if (body.find(key) != std::string::npos) line += std::string(" ") + (key + 1) + std::to_string(file.RefAfter(n, key));
    const std::size_t count = body.find("/Count ");
    // The count is copied as text up to the line end, which keeps the minus sign of a closed
    // entry.
    if (count != std::string::npos) line += " Count " + body.substr(count + 7, body.find('\r', count) - count - 7);
    dump.push_back(line);
  }
  // After the siblings 10 to 12 come C1 and C1a (13, 14), then B1 (15) and A1 (16). C1a, B1 and A1
  // have no children and so carry no First, Last or Count.
  EXPECT_EQ(dump, (std::vector<std::string>{
                      "9 First 10 Last 12 Count 3",
                      "10 A Parent 9 Next 11 First 16 Last 16 Count 1",
                      "11 B Parent 9 Prev 10 Next 12 First 15 Last 15 Count 1",
                      "12 C Parent 9 Prev 11 First 13 Last 13 Count 1",
                      "13 C1 Parent 12 First 14 Last 14 Count -1",
                      "14 C1a Parent 13",
                      "15 B1 Parent 11",
                      "16 A1 Parent 10",
                  }));
}

TEST_F(PdfOutlinesTest, TenThousandSiblingsAndADeepChain) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    // The remainder keeps the distance below 1000 pixels, inside the page height of 1056.
    for (int i = 0; i < 10000; ++i) e.AddTOCItem(u"Entry " + AsciiToWide(std::to_string(i)), -1, 1, i % 1000);
    Integer parent = 0;
    // Each new entry becomes the parent of the next, starting below entry 0. A refusal would
    // return -1, put the following entry at the top level and upset the count of 10000.
    for (int depth = 0; depth < 5000; ++depth) parent = e.AddTOCItem(u"Deeper", parent, 1, 0);
  }));
  ExpectSoundFile(file);
  EXPECT_EQ(file.RefAfter(9, "/Count "), 10000);
  // Walking /Next from the first entry visits every sibling once, in order.
  int n = file.RefAfter(9, "/First ");
  // The first entry is counted before any link is followed.
  int visited = 1;
  while (file.Body(n).find("/Next ") != std::string::npos) {
    n = file.RefAfter(n, "/Next ");
    ++visited;
  }
  EXPECT_EQ(visited, 10000);
  // The chain must end at the entry the root names as last, and that must be the one added last.
  EXPECT_EQ(n, file.RefAfter(9, "/Last "));
  EXPECT_NE(file.Body(n).find(TextStringHex(u"Entry 9999")), std::string::npos);
}

TEST_F(PdfOutlinesTest, ThumbnailSharedByTwoPagesIsOneObject) {
  engine.ImageSettings().SetOutputImageFormat(ifBMP);
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    const Integer index = e.AddImageAsResource(*MakePicture(20, 10, platform::clRed));
    // The first call names the picture by index and the page by number; the page is still open.
    e.AddThumbnailImage(index, 1);
    e.NewPage();
    e.AddThumbnailImage(index, 2);
    e.NewPage();
    e.AddThumbnailImage(*MakePicture(20, 10, platform::clRed), 3);  // stored again: its own object
    e.AddThumbnailImage(index, 4);  // a page that never exists: no number, no object
  }));
  ExpectSoundFile(file);
  const std::vector<int> pages = file.Pages();
  ASSERT_EQ(pages.size(), 3u);
  // RefAfter gives -1 when the key is missing, so two absent thumbnails would compare equal; the
  // check for 9 below rules that out.
  const int first = file.RefAfter(pages[0], "/Thumb ");
  EXPECT_EQ(file.RefAfter(pages[1], "/Thumb "), first);
  EXPECT_NE(file.RefAfter(pages[2], "/Thumb "), first);
  EXPECT_EQ(first, 9);  // drawn as page 1 ended, before its page object was written
  const std::string head = "<<\r\n/Width 20/Height 10/ColorSpace /DeviceRGB /BitsPerComponent 8 /Length ";
  EXPECT_EQ(file.Body(first).substr(0, head.size()), head);
  EXPECT_NE(file.Body(first).find("/Filter/FlateDecode\r\n>>\r\nstream"), std::string::npos);
  // The thumbnail keeps the picture's own size, 20 x 10 pixels at three bytes each.
  EXPECT_EQ(ToxFlateFilter().Decode(file.StreamData(first)).size(), 20u * 10u * 3u);
}

TEST_F(PdfOutlinesTest, ThumbnailOfAPictureFreedWithItsPageStaysAValidImage) {
  engine.Preferences().SetProcessAfterEachPage(true);
  engine.ImageSettings().SetOutputImageFormat(ifBMP);
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    e.Preferences().SetUseImagesAsResources(false);
    e.AddThumbnailImage(*MakePicture(20, 10, platform::clRed), 1);
    e.AddThumbnailImage(-1, 2);  // no picture: no thumbnail
    // Page 2 must exist, or the missing /Thumb checked at the end would prove nothing.
    e.NewPage();
  }));
  const std::vector<int> pages = file.Pages();
  ASSERT_EQ(pages.size(), 2u);
  const int thumb = file.RefAfter(pages[0], "/Thumb ");
  // The reference on page 1 still leads to an image, but one of a single pixel instead of 20 x 10.
  // Without a /Thumb, the number would be -1 and the body empty, so this check would fail as well.
  EXPECT_NE(file.Body(thumb).find("/Width 1/Height 1"), std::string::npos) << file.Body(thumb);
  EXPECT_EQ(file.Body(pages[1]).find("/Thumb"), std::string::npos);
}

}  // namespace
}  // namespace ox_pdf_test
