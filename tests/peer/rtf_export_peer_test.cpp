// The RTF engine's files read by outside programs: LibreOffice converts each to text and to PDF
// (every word of the source appears, the page count is ours, table cells keep their texts,
// pictures and fonts arrive), pandoc reads the text too, and our own RTF reader reads every
// file back without error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/core/interface/export_interface.h"
#include "export/core/items/table_item.h"
#include "export/core/support/export_utils.h"
#include "export/core/support/image_support.h"
#include "export/formats/rtf/rtf_engine.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/export/formats/document_runs_fixture.h"
#include "tests/export/formats/rtf_fixture.h"
#include "tests/peer/rtf_read_back.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using namespace ox;

// One soffice run converting `files` to `format` into dir/out, with a profile of its own.
peer::ToolResult Soffice(const peer::TempDir& dir, const std::string& format, const std::vector<std::string>& files) {
  // The private profile under dir keeps this run apart from a soffice already open on the machine:
  // with a shared profile the new process would hand its work to the running one or fail on the
  // profile's lock.
  std::vector<std::string> args = {peer::FindTool("soffice"), "--headless", "--norestore",
                                   "-env:UserInstallation=file://" + dir.File("profile"), "--convert-to", format,
                                   "--outdir", dir.File("out")};
  // All files go through one process, which saves a slow start per file. An output keeps the base
  // name of its input, so frames.rtf becomes out/frames.pdf, and the tests build their paths on
  // that.
  args.insert(args.end(), files.begin(), files.end());
  return peer::RunTool(args);
}

// Splits at white space, so punctuation stays attached to its word and repeated words collapse
// into one entry.
std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

// Reads the count from pdfinfo's "Pages:" line: at + 6 steps over those six characters and stoi
// skips the blanks before the number. Without that line, as when the PDF was not made, the result
// is -1, which fails both the equality and the minimum checks of the tests.
int PdfPages(const std::string& pdf) {
  const peer::ToolResult info = peer::RunTool({"pdfinfo", pdf});
  const std::size_t at = info.output.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.output.substr(at + 6));
}

// The check is non-fatal, so the remaining files of a test are still read and converted after one
// fails; the file name in the message tells which one it was.
void ExpectOurReaderReads(const std::string& file) { EXPECT_EQ(RTFReadBackError(file), 0) << file; }

// The name is passed without an extension, and the tests find the written file under that name
// plus ".rtf". Setup dialog and opening after creation are turned off because an unattended run
// has nobody to answer or close a window.
void Prepare(ToxRTFEngine& engine, const std::string& fileName) {
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.SetFileName(fileName);
}

// GoogleTest builds a new fixture object for each test, so each has its own temporary directory,
// and equal file names in two tests cannot collide. A skip in SetUp keeps the test body from
// running.
class RTFExportPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::FindTool("soffice").empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs it";
  }
  // With ZT_KEEP_RTF_DIR set, the files of the test are copied there to be looked at.
  void TearDown() override {
    // The copy has to happen here, while dir_ still exists: members are destroyed after TearDown.
    // Several tests share the one target folder, so existing files are overwritten. The soffice
    // profile lies below dir_ and is copied along.
    if (const char* keep = getenv("ZT_KEEP_RTF_DIR"))
      std::filesystem::copy(dir_.Path(), keep, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  peer::TempDir dir_;
};

// Exports one document in both encoding modes, converts the two files together and then looks for
// every source word in what came out. The base names "frames" and "lines" link the export loop
// with the checking loop below.
TEST_F(RTFExportPeer, TheSampleDocumentInBothModes) {
  TSampleViewer sample(600, 800);
  ASSERT_TRUE(sample.loaded);
  const Integer pages = sample.pages.PageCount();
  // With a single page the later page count comparison would prove little about where the engine
  // breaks pages.
  ASSERT_GE(pages, 2);
  std::vector<std::string> files;
  // The order of the modes matters: files[0] is the positional file and files[1] the flowing one,
  // and the pandoc run below relies on that index.
  for (const ToxRTFEncodingType mode : {etPositionalAccuracy, etEaseOfEditing}) {
    ToxRTFEngine engine;
    engine.DocumentEncodingType = mode;
    Prepare(engine, dir_.File(mode == etPositionalAccuracy ? "frames" : "lines"));
    ToxNimbaraInterface intf;
    intf.SetEngine(&engine);
    intf.RenderDocument(sample.pages);
    ASSERT_EQ(engine.EngineStatus(), esFinished);
    files.push_back(engine.FileName() + ".rtf");
    ExpectOurReaderReads(files.back());
  }
  ASSERT_EQ(Soffice(dir_, "txt:Text (encoded):UTF8", files).exitCode, 0);
  ASSERT_EQ(Soffice(dir_, "pdf", files).exitCode, 0);
  const std::vector<std::string> words = DocumentWords(sample.viewer);
  // Guards the search loop below: with an empty word list it would find nothing missing and pass
  // without having compared anything.
  ASSERT_GT(words.size(), 100u);
  // Frames reach LibreOffice's page layout but not its text export: their words are read from
  // the PDF. Lines are plain paragraphs: the text export holds them.
  for (const char* name : {"frames", "lines"}) {
    SCOPED_TRACE(name);
    const bool frames = std::string(name) == "frames";
    const std::string pdf = dir_.File("out/" + std::string(name) + ".pdf");
    const std::string utf8 = frames ? peer::RunTool({"pdftotext", pdf, "-"}).output
                                    : peer::ReadWholeFile(dir_.File("out/" + std::string(name) + ".txt"));
    // The tools write UTF-8, so their text is brought to the ANSI code page before it is compared
    // with the words of the document.
    const std::string text = platform::WideToAnsi(platform::UTF8ToUTF16(utf8));
    const std::set<std::string> found = Words(text);
    std::size_t missing = 0;
    for (const std::string& word : words) {
      // The set lookup is the quick way for words that stand alone. The substring search catches a
      // word that the conversion joined to its neighbour, for instance "end" inside "end.Next",
      // where splitting at white space gives one longer word.
      if (found.count(word) || text.find(word) != std::string::npos) continue;
      ADD_FAILURE() << "\"" << word << "\"";
      ++missing;
    }
    EXPECT_EQ(missing, 0u);
    // Flowing lines: LibreOffice lays them around the page's drawing objects (the page's
    // background rectangle among them), which decides where their pages break.
    if (frames) {
      EXPECT_EQ(PdfPages(pdf), pages);
    }
  }
  // Takes the flowing file, whose text is in plain paragraphs. Looking for the first word is
  // enough here, since the full word comparison was made on LibreOffice's output.
  const peer::ToolResult pandoc = peer::RunTool({"pandoc", "-f", "rtf", "-t", "plain", files[1]});
  ASSERT_EQ(pandoc.exitCode, 0) << pandoc.errors;
  EXPECT_NE(pandoc.output.find(words.front()), std::string::npos);
  // A picture of the first page to look at (ZT_KEEP_RTF_DIR keeps the test's files).
  EXPECT_EQ(peer::RunTool({"pdftoppm", "-r", "60", "-f", "1", "-l", "1", "-png", dir_.File("out/frames.pdf"),
                           dir_.File("frames")}).exitCode, 0);
}

// A document's text that looks like RTF or like the engine's page variable arrives as the page
// shows it, while the engine's own page-number item in a footer stays a PAGE field.
TEST_F(RTFExportPeer, DocumentTextNeverBecomesAFieldButThePageNumberItemDoes) {
  // Once the C++ escapes are resolved the text holds real braces and backslashes, so the export
  // has to escape them. Written raw, they would open a group and a reader would take the run for a
  // field.
  TRunsViewer document({{{u"Literal {\\field{\\*\\fldinst { PAGE }}} and <%Pg#%> end", 0}}});
  ToxRTFEngine engine;
  Prepare(engine, dir_.File("literal"));
  document.Export(engine);
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  // The second file is built by direct engine calls instead of through a viewer, so the page
  // variable reaches the engine as its own text item and may become a field.
  ToxRTFEngine numbered;
  Prepare(numbered, dir_.File("numbered"));
  numbered.SetMeasurementUnit(muPixels);
  numbered.Page().SetFooterHeight(40);
  numbered.BeginDoc();
  for (int page = 1; page <= 2; ++page) {
    if (page > 1) numbered.NewPage();
    // The footer is defined once, while page 1 is current, and serves both pages. That is why a
    // single PAGE field is expected in the file below, not two.
    if (page == 1) {
      numbered.BeginFooter();
      numbered.TextOut(80, 0, u"Folio <%Pg#%> of <%PgCnt%>");
      numbered.EndFooter();
    }
    numbered.TextOut(80, 80, u"Body");
  }
  numbered.EndDoc();
  const std::vector<std::string> files = {dir_.File("literal.rtf"), dir_.File("numbered.rtf")};
  for (const std::string& file : files) ExpectOurReaderReads(file);
  ASSERT_EQ(Soffice(dir_, "pdf", files).exitCode, 0);
  const std::string literal = peer::RunTool({"pdftotext", dir_.File("out/literal.pdf"), "-"}).output;
  EXPECT_NE(literal.find("Literal {\\field{\\*\\fldinst { PAGE }}} and <%Pg#%> end"), std::string::npos) << literal;
  const std::string field = "{\\field{\\*\\fldinst { PAGE }}}";
  // Counts in the raw RTF, not in the converted text: the literal document must not contain the
  // unescaped field string at all, as its braces and backslashes are escaped, while the numbered
  // one holds it exactly once.
  EXPECT_EQ(Count(peer::ReadWholeFile(files[0]), field), 0u);
  EXPECT_EQ(Count(peer::ReadWholeFile(files[1]), field), 1u);
}

// Greek, CJK and a character beyond U+FFFF, a space after each, in the page header and footer
// (groups LibreOffice reads afresh) and in the page's text, in both modes: LibreOffice skips
// no character after a Unicode one, and our reader reads each file.
TEST_F(RTFExportPeer, HeaderFooterAndPageTextKeepEveryCharacter) {
  // In RTF a Unicode character is followed by substitute characters, and the reader skips as many
  // as the current group says. A wrong count would swallow the space or letter that comes next.
  // The character beyond U+FFFF takes two UTF-16 units, so it tests the rule twice in a row.
  const std::u16string mixed = u"\u03B1\u03B2 \u4E2D\u6587 \U0001F600 x";
  std::vector<std::string> files;
  for (const ToxRTFEncodingType mode : {etPositionalAccuracy, etEaseOfEditing}) {
    ToxRTFEngine engine;
    engine.DocumentEncodingType = mode;
    Prepare(engine, dir_.File(mode == etPositionalAccuracy ? "scripts_frames" : "scripts_lines"));
    engine.SetMeasurementUnit(muPixels);
    engine.Page().SetHeaderHeight(40);
    engine.Page().SetFooterHeight(40);
    engine.BeginDoc();
    engine.BeginHeader();
    engine.TextOut(80, 0, u"Head " + mixed);
    engine.EndHeader();
    engine.BeginFooter();
    engine.TextOut(80, 0, u"Foot " + mixed);
    engine.EndFooter();
    engine.TextOut(80, 80, u"Body " + mixed);
    engine.EndDoc();
    ASSERT_EQ(engine.EngineStatus(), esFinished);
    files.push_back(engine.FileName() + ".rtf");
    ExpectOurReaderReads(files.back());
  }
  ASSERT_EQ(Soffice(dir_, "pdf", files).exitCode, 0);
  for (const char* name : {"scripts_frames", "scripts_lines"}) {
    SCOPED_TRACE(name);
    const std::string text = peer::RunTool({"pdftotext", dir_.File("out/" + std::string(name) + ".pdf"), "-"}).output;
    // The three prefixes tell header, footer and page text apart. The newline after the mixed text
    // makes the match reach the end of the line, so a lost or added character anywhere in it
    // fails.
    for (const char* words : {"Head ", "Foot ", "Body "})
      EXPECT_NE(text.find(words + platform::UTF16ToUTF8(mixed) + "\n"), std::string::npos) << words << "in\n" << text;
  }
}

// Puts text, pictures in three formats, a shape and a hand-built table into one file, then asks a
// different tool about each: pdftotext, pdfimages, pdffonts and pandoc.
TEST_F(RTFExportPeer, TablesPicturesFontsAndShapes) {
  ToxRTFEngine engine;
  Prepare(engine, dir_.File("mixed"));
  engine.SetMeasurementUnit(muPixels);
  engine.SetReferencePoint(rpPage);
  platform::TBitmap picture;
  picture.SetPixelFormat(platform::pf24bit);
  picture.SetSize(60, 40);
  picture.Canvas()->Brush().SetColor(0x0000FF);
  picture.Canvas()->FillRect(platform::TRect{0, 0, 60, 40});
  engine.BeginDoc();
  engine.Font().SetName("Liberation Serif");
  engine.Font().SetSize(14);
  engine.Font().SetStyle(platform::TFontStyles{platform::fsBold});
  // The braces need escaping, the accented letter fits a Western single-byte code page and the
  // last character does not, so one line covers three ways of writing a character.
  engine.TextOut(80, 80, u"Heading {braces} caf\u00E9 \u4E2D");
  engine.Font().SetStyle(platform::TFontStyles{});
  engine.Font().SetName("Liberation Mono");
  engine.TextOut(80, 120, u"Mono text");
  for (const ToxOutputImageFormat format : {ifJPEG, ifPNG, ifBMP}) {
    engine.ImageSettings().SetOutputImageFormat(format);
    // Puts the three pictures side by side at x = 80, 180 and 280. Each is 60 wide, so they stay
    // 40 apart and do not overlap.
    const double x = 80 + 100 * static_cast<double>(format == ifJPEG ? 0 : format == ifPNG ? 1 : 2);
    engine.DrawImage(MakeRect(x, 160, x + 60, 200), picture);
  }
  engine.Rectangle(80, 240, 300, 300, true);
  auto table = std::make_shared<ToxTableItem>(2, &engine);
  table->GetColumn(0)->SetWidth(150);
  table->GetColumn(1)->SetWidth(200);
  table->X = 80;
  table->Y = 400;
  for (Integer r = 0; r < 3; ++r) {
    table->RowItemsList.emplace_back();
    table->RowHeights.push_back(24);
    for (Integer c = 0; c < 2; ++c) {
      auto cell = std::make_shared<ToxTextItem>();
      // X holds the column and Y the row of a cell, and the text repeats them row first: "cell21"
      // is row 2, column 1. The text searches below depend on that pattern.
      cell->X = c;
      cell->Y = r;
      cell->Lines.Add(platform::UTF8ToUTF16("cell" + std::to_string(r) + std::to_string(c)));
      table->RowItemsList.back().push_back(cell);
    }
  }
  table->RowCount = 2;
  table->TableNumber = 0;
  engine.AddDocumentItem(table);
  // The table is added as a finished item, so these two lists are filled by hand along with it.
  // The test that goes through BeginTable and NewRow does not touch them.
  engine.RowsOnPage.push_back({1, 3, 0});
  engine.TableOnLastpage.push_back(false);
  engine.NewPage();
  engine.TextOut(80, 80, u"Second page");
  engine.EndDoc();
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const std::string rtf = dir_.File("mixed.rtf");
  ExpectOurReaderReads(rtf);

  ASSERT_EQ(Soffice(dir_, "pdf", {rtf}).exitCode, 0);
  const std::string pdf = dir_.File("out/mixed.pdf");
  const std::string text = peer::RunTool({"pdftotext", pdf, "-"}).output;
  for (const char* expected : {"Heading {braces} caf\xC3\xA9 \xE4\xB8\xAD", "Mono text", "Second page", "cell00", "cell01",
                               "cell10", "cell11", "cell20", "cell21"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  EXPECT_EQ(PdfPages(pdf), 2);
  const peer::ToolResult images = peer::RunTool({"pdfimages", "-list", pdf});
  std::size_t imageLines = 0;
  std::istringstream lines(images.output);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" image ") != std::string::npos) ++imageLines;
  // A minimum, because pdfimages may list more entries than the three pictures drawn. The heading
  // line of the list does not match the " image " pattern.
  EXPECT_GE(imageLines, 3u) << images.output;
  const peer::ToolResult fonts = peer::RunTool({"pdffonts", pdf});
  // Searches for part of the name because an embedded font subset carries a prefix before it. The
  // bold face proves that the style arrived as well as the family.
  EXPECT_NE(fonts.output.find("LiberationSerif-Bold"), std::string::npos) << fonts.output;
  EXPECT_NE(fonts.output.find("LiberationMono"), std::string::npos) << fonts.output;
  // The table cells are cells: pandoc reads a table of three rows.
  const peer::ToolResult pandoc = peer::RunTool({"pandoc", "-f", "rtf", "-t", "html", rtf});
  ASSERT_EQ(pandoc.exitCode, 0) << pandoc.errors;
  std::size_t rows = 0;
  // Counts opening row tags: "</tr" does not contain "<tr", and at + 3 moves past the tag just
  // found so that the loop ends.
  for (std::size_t at = pandoc.output.find("<tr"); at != std::string::npos; at = pandoc.output.find("<tr", at + 3)) ++rows;
  EXPECT_GE(rows, 3u) << pandoc.output;
  EXPECT_NE(pandoc.output.find("cell21"), std::string::npos);
}


// Uses the engine's flowing calls (paragraph, table by rows, JPEG data passed through) instead of
// placed items, and checks that the results stay text, cells and an unchanged picture.
TEST_F(RTFExportPeer, ParagraphsTablesAndJPEGDataOfTheEngineCalls) {
  ToxRTFEngine engine;
  Prepare(engine, dir_.File("flow"));
  engine.SetMeasurementUnit(muPixels);
  engine.SetReferencePoint(rpPage);
  engine.Page().SetPaperSize(ToxPaperSize::Custom);
  engine.Page().SetWidth(600);
  engine.Page().SetHeight(800);
  platform::TBitmap picture;
  picture.SetPixelFormat(platform::pf24bit);
  picture.SetSize(40, 30);
  picture.Canvas()->Brush().SetColor(0x0000FF);
  picture.Canvas()->FillRect(platform::TRect{0, 0, 40, 30});
  const std::unique_ptr<platform::TMemoryStream> jpeg = BitmapToJPEGStream(picture, 90);
  ASSERT_TRUE(jpeg);
  std::vector<std::string> words;
  UnicodeString text;
  // The words run from para1000 to para1899. All have the same length and differ, so none is the
  // beginning of another and each can be searched for without false hits.
  for (int i = 0; i < 900; ++i) {
    words.push_back("para" + std::to_string(1000 + i));
    text += platform::UTF8ToUTF16(words.back() + " ");
  }
  engine.BeginDoc();
  engine.Font().SetName("Liberation Serif");
  engine.Font().SetSize(12);
  engine.BeginPara();
  engine.TextOut(text);  // more than a page of lines
  engine.EndPara();
  auto* columns = engine.BeginTable(20, 600, 2);
  ASSERT_NE(columns, nullptr);
  (*columns)[0]->SetWidth(200);
  (*columns)[1]->SetWidth(200);
  for (int r = 0; r < 3; ++r) {
    engine.NewRow(30);
    // Inside a table the first argument of TextOut is the column index, and NewRow must come first
    // to give the cells their row.
    for (int c = 0; c < 2; ++c) engine.TextOut(c, platform::UTF8ToUTF16("flowcell" + std::to_string(r) + std::to_string(c)));
  }
  engine.EndTable();
  // The target rectangle is 80 x 60 while the data is 40 x 30, so the size found in the PDF later
  // tells the stored pixels from the drawn size.
  engine.DrawJPEGDirect(MakeRect(300, 100, 380, 160), 40, 30, *jpeg);
  engine.EndDoc();
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const std::string rtf = dir_.File("flow.rtf");
  ExpectOurReaderReads(rtf);

  ASSERT_EQ(Soffice(dir_, "txt:Text (encoded):UTF8", {rtf}).exitCode, 0);
  ASSERT_EQ(Soffice(dir_, "pdf", {rtf}).exitCode, 0);
  // The paragraph is flowing text: the text export holds every word once, in order.
  const std::string exported = peer::ReadWholeFile(dir_.File("out/flow.txt"));
  std::size_t from = 0;
  for (const std::string& word : words) {
    // Starting from the previous hit enforces the order, and the second search, from at + 1, fails
    // if the word occurs again further on.
    const std::size_t at = exported.find(word + " ", from);
    ASSERT_NE(at, std::string::npos) << word;
    EXPECT_EQ(exported.find(word + " ", at + 1), std::string::npos) << word;
    from = at;
  }
  for (const char* cell : {"flowcell00", "flowcell01", "flowcell10", "flowcell11", "flowcell20", "flowcell21"})
    EXPECT_NE(exported.find(cell), std::string::npos) << cell;
  // The JPEG arrives as a 40 x 30 picture.
  const std::string pdf = dir_.File("out/flow.pdf");
  EXPECT_GE(PdfPages(pdf), 2);
  const peer::ToolResult images = peer::RunTool({"pdfimages", "-list", pdf});
  bool found = false;
  std::istringstream lines(images.output);
  for (std::string line; std::getline(lines, line);) {
    // The columns are page, num, type, width and height. Reading them as strings lets the heading
    // and the dashed line pass through: they just do not match.
    std::istringstream fields(line);
    std::string page, num, type, width, height;
    fields >> page >> num >> type >> width >> height;
    found = found || (type == "image" && width == "40" && height == "30");
  }
  EXPECT_TRUE(found) << images.output;
}

}  // namespace
}  // namespace ox_test
