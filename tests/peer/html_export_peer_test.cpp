// The HTML and XHTML engines' pages read by outside programs: tidy finds nothing to report in
// HTML 4.01, xmllint validates XHTML against the XHTML 1.1 DTD and reads back titles, texts and
// links, for a table of documents in single-file and per-page layouts; a hostile document stays
// inert; headless Chromium shows the sample document's first page where our own page image has
// its text.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "export/core/interface/export_interface.h"
#include "export/formats/graphics/png_engine.h"
#include "export/formats/html/html_engine.h"
#include "platform/graphics/bitmap.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/export/formats/engine_fixture.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using namespace ox;

using peer::kPython;

// The caller owns the bitmap. clGreen is RGB (0, 128, 0), the colour GifSideImagesAreGifFiles
// expects back from the written file, so the two have to change together.
std::unique_ptr<platform::TBitmap> Picture() {
  auto bitmap = std::make_unique<platform::TBitmap>();
  bitmap->SetPixelFormat(platform::pf24bit);
  bitmap->SetSize(30, 20);
  bitmap->Canvas()->Brush().SetColor(platform::clGreen);
  bitmap->Canvas()->FillRect(platform::TRect{0, 0, 30, 20});
  return bitmap;
}

// Every kind of item the engines write, with text that tries to become markup.
void DrawPage(ToxCustomHTMLEngine& engine, Integer page) {
  // The two pages start with different text so that a check can tell them apart: "bold?" occurs on
  // page 1 alone. The remaining text is the same on both, which lets the link and table counts in
  // EveryLayoutValidates scale with the number of pages in a file.
  engine.TextOut(20, 20, page == 1 ? u"Caf\u00E9 <b>bold?</b> & \"quotes\" \u0416 \u20AC" : u"Second page");
  engine.TextOut(20, 40, u"see www.example.com or mail me@example.com, C:\\dir\\f.txt");
  // Must come out as plain text. The test counts script elements and links that start with
  // "javascript", so either one made from this line changes a count.
  engine.TextOut(20, 60, u"javascript:alert('x') <script>alert(1)</script>");
  engine.TextRect(ToxRect{20, 80, 80, 100}, 20, 80, u"clipped text that is long");
  engine.Font().SetSize(14);
  engine.TextOut(20, 100, u"another font");
  // Back to 10 because the calls below go on using the same engine and its font.
  engine.Font().SetSize(10);
  engine.Pen().SetWidth(1);
  engine.Line(20, 130, 300, 130);
  engine.Line(300, 130, 300, 200);
  engine.Brush().SetStyle(platform::bsSolid);
  engine.Brush().SetColor(platform::clYellow);
  engine.Rectangle(320, 20, 420, 60, true);
  engine.Brush().SetStyle(platform::bsClear);
  engine.Ellipse(320, 80, 400, 120, false);
  engine.SetTextRotation(90);
  engine.TextOut(450, 150, u"turned");
  engine.SetTextRotation(0);
  const auto picture = Picture();
  // Framed on page 1 and unframed on page 2, so one document covers both ways of writing a
  // picture.
  engine.ImageSettings().IsFrame = page == 1;
  // The target is 30 x 20, the bitmap's own size, so no scaling is involved. The bitmap is
  // destroyed when this function returns, which is before EndDoc.
  engine.DrawImage(ToxRect{20, 150, 50, 170}, *picture);
  auto table = std::make_shared<ToxTableItem>(2, &engine);
  table->X = 20;
  table->Y = 220;
  table->Settings.EnableTitle = true;
  table->Settings.SetTitleHeight(20);
  table->Columns[0]->SetWidth(120);
  table->Columns[0]->Title = u"Name <i>";
  table->Columns[1]->SetWidth(80);
  // Each pass adds a height, a row and one text item whose Y is the row number. The item sits in
  // column 0; column 1 gets none.
  for (Integer r = 0; r < 3; ++r) {
    table->RowHeights.push_back(20);
    table->RowItemsList.emplace_back();
    auto text = std::make_shared<ToxTextItem>();
    text->X = 0;
    text->Y = r;
    text->Lines.Add(u"cell & <td>");
    table->RowItemsList.back().push_back(text);
  }
  // Three rows were added, yet this is 2, the index of the last one. The tr counts in
  // EveryLayoutValidates expect the title row plus three rows per page.
  table->RowCount = 2;
  engine.AddDocumentItem(table);
  auto paragraph = std::make_shared<ToxParagraphItem>();
  paragraph->X = 20;
  paragraph->Y = 320;
  paragraph->Width = 300;
  paragraph->Height = 40;
  paragraph->Lines.Add(u"A paragraph with <tags> & www.example.org\r\n");
  engine.AddDocumentItem(paragraph);
}

// The name is the base of the output files as well as the trace label. Layouts of one test share a
// folder and their pictures are picked out by this prefix, so no name may be the beginning of
// another.
struct Layout {
  bool xhtml, singleFile, optimized;
  const char* name;
};

class HtmlExportPeer : public ::testing::Test {
 protected:
  // The page files of a two-page document in the layout.
  std::vector<std::string> Export(const Layout& layout) {
    std::unique_ptr<ToxCustomHTMLEngine> engine;
    if (layout.xhtml)
      engine = std::make_unique<ToxXHTMLEngine>();
    else
      engine = std::make_unique<ToxHTMLEngine>();
    PrepareEngine(*engine, 500, 400);
    engine->SetFileName(dir.File(layout.name));
    engine->Preferences().SingleFile = layout.singleFile;
    engine->Preferences().OptimizeForIE = layout.optimized;
    // The title has to be escaped in the markup and is read back unescaped by XPath, so it holds
    // angle brackets, an ampersand and quotes.
    engine->DocInfo().SetTitle(u"Report <1> & \"2\"");
    engine->DocInfo().SetAuthor(u"O'Brien");
    engine->BeginDoc();
    DrawPage(*engine, 1);
    engine->NewPage();
    DrawPage(*engine, 2);
    engine->EndDoc();
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    // Callers check the number of files themselves.
    EXPECT_EQ(engine->EngineStatus(), esFinished);
    std::vector<std::string> files = engine->HTMLFileNames();
    // Drops adjacent repeats, so a file listed for two successive pages counts once. Callers rely
    // on one name for a single-file layout and two for a per-page one.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
  }


  // ZT_KEEP_HTML_DIR names a folder that receives every file a test wrote, to look at.
  void TearDown() override {
    // Runs while dir still exists, because members are destroyed after TearDown. With the variable
    // unset nothing is copied; files of the same name from an earlier test are overwritten.
    if (const char* keep = std::getenv("ZT_KEEP_HTML_DIR"))
      std::filesystem::copy(
          dir.Path(), keep,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

  peer::TempDir dir;
};

// Six of the eight combinations, in the order xhtml, singleFile, optimized. The optimized setting
// is tried with a single file for HTML and with per-page files for XHTML.
const Layout kLayouts[] = {
    {false, true, false, "html_single"}, {false, false, false, "html_pages"}, {false, true, true, "html_optimized"},
    {true, true, false, "xhtml_single"}, {true, false, false, "xhtml_pages"}, {true, false, true, "xhtml_optimized"},
};

TEST_F(HtmlExportPeer, EveryLayoutValidates) {
  if (peer::FindTool("tidy").empty() || peer::FindTool("xmllint").empty())
    GTEST_SKIP() << "tidy or xmllint is missing; scripts/setup installs them";
  if (!std::filesystem::exists(kXhtmlDtd)) GTEST_SKIP() << "w3c-sgml-lib is missing; scripts/setup installs it";
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    const std::vector<std::string> files = Export(layout);
    // Stops the test on a wrong count, as files.front() and the per-file numbers below depend on
    // it.
    ASSERT_EQ(files.size(), layout.singleFile ? 1u : 2u);
    for (const std::string& file : files) {
      if (layout.xhtml) {
        // --noout suppresses the document itself, so anything printed is a complaint. Demanding
        // empty error output also catches warnings that leave the exit code at 0.
        const peer::ToolResult r = peer::RunTool({"xmllint", "--noout", "--dtdvalid", kXhtmlDtd, file});
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_EQ(r.errors, "");
      } else {
        // tidy exits with 1 for warnings and 2 for errors, so 0 already rules out both. -q and -e
        // keep its summary and the reformatted page out of the output.
        const peer::ToolResult r = peer::RunTool({"tidy", "-q", "-e", "-win1252", file});
        EXPECT_EQ(r.exitCode, 0) << r.errors << r.output;
        EXPECT_EQ(r.errors + r.output, "");
      }
      const bool html = !layout.xhtml;
      // In XHTML the elements are in the XHTML namespace: local names are asked for.
      const auto el = [&](const std::string& name) { return html ? name : "*[local-name()='" + name + "']"; };
      EXPECT_EQ(XPath(file, "string(//" + el("title") + ")", html), "Report <1> & \"2\"");
      EXPECT_EQ(XPath(file, "string(//" + el("meta") + "[@name='Author']/@content)", html), "O'Brien");
      // The only script is the navigator's own, in per-page files.
      EXPECT_EQ(XPath(file, "count(//" + el("script") + ")", html), layout.singleFile ? "0" : "1");
      if (!layout.singleFile) {
        EXPECT_EQ(XPath(file, "contains(//" + el("script") + ", 'function floatNavigator()')", html),
                  "true");
      }
      EXPECT_EQ(XPath(file, "count(//" + el("a") + "[starts-with(@href,'javascript')])", html), "0");
      // How many of the two drawn pages this file holds. XPath results are strings, so the counts
      // are compared as text.
      const std::string pages = layout.singleFile ? "2" : "1";
      EXPECT_EQ(XPath(file, "count(//" + el("a") + "[@href='http://www.example.com'])", html), pages);
      EXPECT_EQ(XPath(file, "count(//" + el("a") + "[@href='mailto:me@example.com'])", html), pages);
      EXPECT_EQ(XPath(file, "count(//" + el("a") + "[@href='file:///C:/dir/f.txt'])", html), pages);
      EXPECT_EQ(XPath(file, "count(//" + el("table") + ")", html), pages);
      // Title row and three rows on every page that shows the table.
      EXPECT_EQ(XPath(file, "count(//" + el("tr") + ")", html), layout.singleFile ? "8" : "4");
      EXPECT_EQ(XPath(file, "count(//" + el("img") + "[starts-with(@src,'file:')])", html), "0");
      // The "bold?" text is on page 1, hence in the first file. Spaces are expected as no-break
      // spaces, the bytes C2 A0 in UTF-8.
      if (file == files.front()) {
        EXPECT_EQ(XPath(file, "string(//" + el("div") + "[contains(., 'bold?')])", html),
                  "Caf\xC3\xA9\xC2\xA0<b>bold?</b>\xC2\xA0&\xC2\xA0\"quotes\"\xC2\xA0\xD0\x96\xC2\xA0\xE2\x82\xAC");
      }
    }
    // Every picture a page names is a file beside it.
    int pictures = 0;
    // The folder still holds the files of earlier layouts, so the prefix selects this layout's and
    // "_I." its side pictures.
    for (const std::string& name : dir.Files()) {
      if (name.rfind(layout.name, 0) != 0 || name.find("_I.") == std::string::npos) continue;
      ++pictures;
      EXPECT_EQ(peer::RunTool({"identify", dir.File(name)}).exitCode, 0) << name;
    }
    // Without this, a layout that wrote no pictures would pass the loop unchecked.
    EXPECT_GT(pictures, 0);
  }
}

// Dark pixels of a page image per band of 40 rows, as Pillow counts them.
std::vector<int> InkProfile(const std::string& png, int width, int height) {
  // Converts to grey and counts pixels below 128. A height of 1123 gives 29 bands, the last with
  // just the 3 rows from 1120. Pillow fills a crop that reaches past the image with black, so an
  // image smaller than width x height would gain false ink.
  const peer::ToolResult r = peer::RunTool(
      {kPython, "-c",
       "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('L').crop((0, 0, int(sys.argv[2]), "
       "int(sys.argv[3])))\nw, h = im.size\npx = im.load()\nfor top in range(0, h, 40):\n  print(sum(1 for y in "
       "range(top, min(top + 40, h)) for x in range(w) if px[x, y] < 128))",
       png, std::to_string(width), std::to_string(height)});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  std::vector<int> bands;
  std::istringstream in(r.output);
  for (int n; in >> n;) bands.push_back(n);
  return bands;
}

// GIF chosen for pictures: the side images and the background picture are GIF files, which
// ImageMagick reads as GIF and Pillow as the picture's colours.
TEST_F(HtmlExportPeer, GifSideImagesAreGifFiles) {
  ToxHTMLEngine engine;
  PrepareEngine(engine, 500, 400);
  engine.SetFileName(dir.File("gif"));
  engine.ImageSettings().SetOutputImageFormat(ifGIF);
  platform::TBitmap background;
  background.SetPixelFormat(platform::pf24bit);
  background.SetSize(8, 8);
  background.Canvas()->Brush().SetColor(platform::clRed);
  background.Canvas()->FillRect(platform::TRect{0, 0, 8, 8});
  engine.BackgroundImage().SetGraphic(&background);
  const auto picture = Picture();
  engine.BeginDoc();
  engine.DrawImage(ToxRect{20, 150, 50, 170}, *picture);
  engine.EndDoc();
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const std::string page = ReadFile(dir.File("gif.htm"));
  struct Side {
    const char* name;
    const char* colour;  // Pillow's RGB of its first pixel
  };
  // The picture's name carries a number and "_I", the background's "_BG". Both must be named in
  // the page and exist as files.
  for (const Side& side : {Side{"gif_1_I.gif", "(0, 128, 0)"}, Side{"gif_BG.gif", "(255, 0, 0)"}}) {
    SCOPED_TRACE(side.name);
    EXPECT_NE(page.find(side.name), std::string::npos);
    EXPECT_EQ(peer::RunTool({"identify", "-format", "%m", dir.File(side.name)}).output, "GIF");
    // A GIF pixel is a palette index, so the image is converted to RGB before reading. Python's
    // print adds the newline expected below.
    const peer::ToolResult pixel = peer::RunTool(
        {kPython, "-c", "import sys\nfrom PIL import Image\nprint(Image.open(sys.argv[1]).convert('RGB').getpixel((0, 0)))",
         dir.File(side.name)});
    EXPECT_EQ(pixel.output, std::string(side.colour) + "\n") << pixel.errors;
  }
}

TEST_F(HtmlExportPeer, TheSampleDocumentValidatesInBothLanguages) {
  if (peer::FindTool("tidy").empty() || !std::filesystem::exists(kXhtmlDtd))
    GTEST_SKIP() << "tidy or w3c-sgml-lib is missing; scripts/setup installs them";
  TSampleViewer sample(794, 1123);
  ASSERT_TRUE(sample.loaded);
  ToxHTMLEngine html;
  ToxXHTMLEngine xhtml;
  // The casts give both pointers one type; a braced list of two different pointer types would not
  // compile here.
  for (ToxCustomHTMLEngine* engine :
       {static_cast<ToxCustomHTMLEngine*>(&html), static_cast<ToxCustomHTMLEngine*>(&xhtml)}) {
    const bool isXhtml = engine == &xhtml;
    SCOPED_TRACE(isXhtml ? "xhtml" : "html");
    engine->Preferences().SetShowSetupDialog(false);
    engine->Preferences().SetOpenAfterCreate(false);
    // Both engines write to the same folder, so their base names differ.
    engine->SetFileName(dir.File(isXhtml ? "xsample" : "sample"));
    ToxNimbaraInterface intf;
    intf.SetEngine(engine);
    intf.RenderDocument(sample.pages);
    ASSERT_EQ(engine->EngineStatus(), esFinished);
    // The rule count below is compared with the whole document's PageCount, so this relies on the
    // default layout putting all pages in one file.
    const std::string file = engine->HTMLFileNames().front();
    const peer::ToolResult r = isXhtml ? peer::RunTool({"xmllint", "--noout", "--dtdvalid", kXhtmlDtd, file})
                                       : peer::RunTool({"tidy", "-q", "-e", "-win1252", file});
    EXPECT_EQ(r.exitCode, 0) << r.errors << r.output;
    const auto el = [&](const std::string& name) { return isXhtml ? "*[local-name()='" + name + "']" : name; };
    // One page-end rule per page, and every picture beside the page.
    EXPECT_EQ(XPath(file, "count(//" + el("hr") + ")", !isXhtml), std::to_string(sample.pages.PageCount()));
    EXPECT_NE(XPath(file, "string(//" + el("div") + "[contains(., 'short')])", !isXhtml).find("short\xC2\xA0tour"),
              std::string::npos);
    const int images = std::stoi(XPath(file, "count(//" + el("img") + ")", !isXhtml));
    EXPECT_GT(images, 0);
    // XPath positions start at 1. The parentheses number the images across the document; //img[i]
    // would mean the i-th image within each parent.
    for (int i = 1; i <= images; ++i) {
      const std::string src = XPath(file, "string((//" + el("img") + ")[" + std::to_string(i) + "]/@src)", !isXhtml);
      EXPECT_TRUE(std::filesystem::exists(dir.File(src))) << src;
    }
  }
}

TEST_F(HtmlExportPeer, ChromiumShowsTheSampleWhereOurPageImageHasIt) {
  const std::string chromium = peer::FindTool("chromium-headless-shell");
  if (chromium.empty()) GTEST_SKIP() << "chromium-headless-shell is missing; scripts/setup installs it";
  constexpr Integer kWidth = 794, kHeight = 1123;
  TSampleViewer sample(kWidth, kHeight);
  ASSERT_TRUE(sample.loaded);
  // Both engines render the same sample.pages, so differences in the images come from the engines
  // and the browser, not from the layout of the document.
  const auto run = [&](ToxCustomDocumentEngine& engine, const std::string& name) {
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.SetFileName(dir.File(name));
    ToxNimbaraInterface intf;
    intf.SetEngine(&engine);
    intf.RenderDocument(sample.pages);
    EXPECT_EQ(engine.EngineStatus(), esFinished);
  };
  ToxHTMLEngine html;
  // Gives page 1 a file of its own, sample1.htm, which the browser opens below.
  html.Preferences().SingleFile = false;
  html.Brush().SetStyle(platform::bsClear);
  html.Navigator.Enabled = false;  // not in our page image
  run(html, "sample");
  ToxPNGEngine png;
  run(png, "ours");
  const std::string shot = dir.File("shot.png");
  // The window is as large as the page and has no scrollbars to take width from it, so the bands
  // of the two images line up. Chromium refuses to run as root with its sandbox on.
  const peer::ToolResult r = peer::RunTool(
      {chromium, "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--screenshot=" + shot,
       "--window-size=" + std::to_string(kWidth) + "," + std::to_string(kHeight), "file://" + dir.File("sample1.htm")});
  ASSERT_TRUE(std::filesystem::exists(shot)) << r.errors;
  const std::vector<int> browser = InkProfile(shot, kWidth, kHeight);
  const std::vector<int> ours = InkProfile(dir.File("ours1.png"), kWidth, kHeight);
  // The loop indexes both lists with one counter.
  ASSERT_EQ(browser.size(), ours.size());
  // Text, rules and tables lie in the same bands of the page: each band with ink in our image
  // has ink in the browser's, each empty band of ours is (nearly) empty there too.
  int inked = 0;
  for (std::size_t band = 0; band < ours.size(); ++band) {
    SCOPED_TRACE(band);
    // The limits leave room for different font rendering: a band with 1000 dark pixels in our
    // image needs more than 250 in the browser's. Bands with 1 to 200 are too faint to judge and
    // are not compared.
    if (ours[band] > 200) {
      ++inked;
      EXPECT_GT(browser[band], ours[band] / 4);
    } else if (ours[band] == 0) {
      EXPECT_LT(browser[band], 200);
    }
  }
  // Keeps a nearly blank page image from passing, since it would leave few bands to compare.
  EXPECT_GT(inked, 5);
}

}  // namespace
}  // namespace ox_test
