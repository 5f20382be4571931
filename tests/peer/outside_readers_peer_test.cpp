// What a user meets opening our files in other programs: the plain text of the sample keeps
// its words apart, gnumeric reads workbooks with pictures and shapes without calling them
// damaged (keeping the pictures, as LibreOffice and xlrd read the same files), and gnumeric
// and LibreOffice read the accented labels of a WK1 sheet; a LibreOffice list's bullets stay
// bullets in the RTF and XLS engines' files and the WMF page, Word's Symbol-font text is what it
// means in the text, XLS and RTF files, and gnumeric shows a large heading's row whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "export/core/support/export_utils.h"
#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_objects.h"
#include "platform/graphics/bitmap.h"
#include "platform/metafile/metafile_canvas.h"
#include "tests/export/formats/sheet_fixture.h"
#include "tests/peer/python_script.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace outside_readers_peer {
namespace {

using namespace ox;

const std::string kExportDocumentProgram = peer::ExportDocumentProgram();

constexpr const char* kNoExportDocument = "export_document is not built here (the benchmarks are off)";

std::string SampleFile() { return zt::source_paths::SampleDocument(); }

// The sample through the save filter's engine `filter` into `output`; it must succeed.
void ExportSample(int filter, const std::string& output) {
  const peer::ToolResult r = peer::RunTool({kExportDocumentProgram, "--filter", std::to_string(filter), SampleFile(), output});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
}

// The rows of a one-column CSV file that hold text, without the quotes around a field.
std::vector<std::string> CsvRows(const std::string& csv) {
  std::vector<std::string> rows;
  for (std::size_t start = 0, end; start < csv.size(); start = end + 1) {
    end = std::min(csv.find('\n', start), csv.size());
    std::string row = csv.substr(start, end - start);
    if (row.size() >= 2 && row.front() == '"' && row.back() == '"') row = row.substr(1, row.size() - 2);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

// Runs of blanks (line ends, the grid's padding) as one blank.
std::string SingleSpaced(const std::string& text) {
  return std::regex_replace(text, std::regex("[ \t\r\n\f]+"), " ");
}

// The kinds of drawing object gnumeric keeps, in file order, pictures "with pixels" when it
// keeps their image.
std::string GnumericObjects(const std::string& workbook, const peer::TempDir& dir) {
  const std::string saved = dir.File("objects.gnumeric");
  const peer::ToolResult r = peer::RunTool({"ssconvert", workbook, saved});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  return peer::Python(
      "import sys, gzip, re\n"
      "x = gzip.open(sys.argv[1]).read().decode()\n"
      "for kind, body in re.findall(r'<gnm:(SheetObject\\w+)([^>]*>.*?)</gnm:SheetObject\\w+>', x, re.S):\n"
      "  print(kind, 'with pixels' if 'image-type=' in body else '')\n",
      saved);
}

// ---- the plain text ----

TEST(OutsideReadersPeer, TheSamplesPlainTextKeepsItsWordsApart) {
  if (kExportDocumentProgram[0] == '\0') GTEST_SKIP() << kNoExportDocument;
  peer::TempDir dir;
  ExportSample(6, dir.File("sample.txt"));
  const peer::ToolResult text = peer::RunTool({"iconv", "-f", "CP1252", "-t", "UTF-8", dir.File("sample.txt")});
  ASSERT_EQ(text.exitCode, 0) << text.errors;
  const std::string words = SingleSpaced(text.output);
  // A justified line whose words are items of their own, one of them after a blank of its own.
  EXPECT_NE(words.find("A Zentrova document is an ordered list of items"), std::string::npos);
  EXPECT_EQ(words.find("ofitems"), std::string::npos);
}

// ---- workbooks with drawing objects ----

TEST(OutsideReadersPeer, GnumericReadsTheSamplesWorkbookWithoutComplaintAndKeepsItsPictures) {
  if (kExportDocumentProgram[0] == '\0') GTEST_SKIP() << kNoExportDocument;
  if (peer::FindTool("ssconvert").empty()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  peer::TempDir dir;
  ExportSample(7, dir.File("sample.xls"));
  const peer::ToolResult csv = peer::RunTool({"ssconvert", dir.File("sample.xls"), dir.File("sample.csv")});
  ASSERT_EQ(csv.exitCode, 0) << csv.errors;
  EXPECT_EQ(csv.errors, "");
  const std::string cells = peer::ReadWholeFile(dir.File("sample.csv"));
  for (const char* word : {"Everything", "Paginated", "Sequences", "TZTStandaloneDocument"})
    EXPECT_NE(cells.find(word), std::string::npos) << word;
  // The sample's two pictures are metafiles, whose pixels gnumeric does not read from a BIFF5
  // workbook: it keeps them as pictures without content.
  EXPECT_EQ(GnumericObjects(dir.File("sample.xls"), dir), "SheetObjectImage \nSheetObjectImage \n");
}

TEST(OutsideReadersPeer, XlrdAndLibreOfficeReadTheSamplesWorkbook) {
  if (kExportDocumentProgram[0] == '\0') GTEST_SKIP() << kNoExportDocument;
  const std::string soffice = peer::FindTool("soffice");
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed";
  if (peer::RunTool({peer::kPython, "-c", "import xlrd"}).exitCode != 0) GTEST_SKIP() << "python3-xlrd is not installed";
  peer::TempDir dir;
  ExportSample(7, dir.File("sample.xls"));
  EXPECT_EQ(peer::Python("import sys, xlrd\n"
                         "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                         "text = ' '.join(str(s.cell_value(r, c)) for r in range(s.nrows) for c in range(s.ncols))\n"
                         "print(sorted(w for w in ('Everything', 'Paginated', 'Sequences') if w in text))\n",
                         dir.File("sample.xls")),
            "['Everything', 'Paginated', 'Sequences']\n");
  const peer::ToolResult r =
      peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to",
                     "xlsx", "--outdir", dir.File("lo"), dir.File("sample.xls")});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(peer::Python("import sys, zipfile\n"
                         "z = zipfile.ZipFile(sys.argv[1])\n"
                         "print(len([n for n in z.namelist() if n.startswith('xl/media/')]))\n",
                         dir.File("lo/sample.xlsx")),
            "2\n");
}

// A bitmap and a metafile picture, a rectangle, an ellipse, a closed polygon, a line and a text
// box around two cells.
void WriteShapesWorkbook(const std::string& name) {
  ToxExcelEngine engine;
  ox_test::PrepareSheetEngine(engine);
  engine.SetItemsToRender(ToxItemsToRender{irText, irImage, irShape});
  engine.SetFileName(name);
  platform::TBitmap bitmap(60, 40, platform::pf24bit);
  bitmap.Canvas()->Brush().SetColor(0x0000FF);
  bitmap.Canvas()->FillRect(platform::TRect{0, 0, 60, 40});
  platform::TMetafile metafile;
  metafile.SetSize(120, 80);
  {
    platform::TMetafileCanvas canvas(metafile);
    canvas.Rectangle(10, 10, 100, 70);
  }
  ox_test::RunPages(engine, 1, [&](Integer) {
    engine.TextOut(0, 0, u"Item", haLeft, ctString);
    engine.TextOut(0, 1, u"12.5", haLeft, ctDouble);
    const double x = engine.XFactor(), y = engine.YFactor();
    engine.ImageSettings().SetOutputImageFormat(ifBMP);
    engine.DrawImage(MakeRect(3 * x, 4 * y, 3 * x + 60, 4 * y + 40), bitmap);
    engine.ImageSettings().SetOutputImageFormat(ifMetafile);
    engine.DrawImage(MakeRect(0, 10 * y, 120, 10 * y + 80), metafile);
    engine.TextBox(MakeRect(5 * x, 12 * y, 5 * x + 150, 12 * y + 60), u"Note text", haLeft, vaTop);
    engine.Rectangle(x, 20 * y, 2 * x, 22 * y, true);
    engine.Ellipse(x, 30 * y, 2 * x, 33 * y, true);
    engine.Polygon({{3 * x, 20 * y}, {4 * x, 20 * y}, {3.5 * x, 24 * y}}, true);
    engine.Line(6 * x, 30 * y, 8 * x, 26 * y);
  });
  ASSERT_EQ(engine.EngineStatus(), esFinished);
}

TEST(OutsideReadersPeer, GnumericReadsEveryDrawingObjectWithoutComplaint) {
  if (peer::FindTool("ssconvert").empty()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  peer::TempDir dir;
  WriteShapesWorkbook(dir.File("shapes"));
  const peer::ToolResult csv = peer::RunTool({"ssconvert", dir.File("shapes.xls"), dir.File("shapes.csv")});
  ASSERT_EQ(csv.exitCode, 0) << csv.errors;
  EXPECT_EQ(csv.errors, "");
  EXPECT_EQ(peer::ReadWholeFile(dir.File("shapes.csv")).substr(0, 10), "Item,12.5,");
  EXPECT_EQ(GnumericObjects(dir.File("shapes.xls"), dir),
            "SheetObjectImage with pixels\n"
            "SheetObjectImage \n"
            "SheetObjectFilled \n"
            "SheetObjectFilled \n"
            "SheetObjectFilled \n"
            "SheetObjectPolygon \n"
            "SheetObjectGraphic \n");  // the line
}

// ---- what the export of a loaded document writes ----

// A document through export_document into `output` (its extension picks the engine).
std::string ExportRtf(const std::string& rtf, const std::string& output, const peer::TempDir& dir) {
  EXPECT_NE(kExportDocumentProgram[0], '\0') << kNoExportDocument;
  peer::WriteWholeFile(dir.File("input.rtf"), rtf);
  const peer::ToolResult r = peer::RunTool({kExportDocumentProgram, dir.File("input.rtf"), dir.File(output)});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return dir.File(output);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// A bulleted list as LibreOffice writes it: the bullet U+2022 in OpenSymbol, which its font
// table gives the symbol character set.
constexpr const char* kLibreOfficeList =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif;}"
    "{\\f1\\fnil\\fprq0\\fcharset2 OpenSymbol{\\*\\falt Arial Unicode MS};}}"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1\\levelfollow0"
    "{\\leveltext \\'01\\u8226 ?;}{\\levelnumbers;}\\f1\\fi-283\\li709}\\listid1}}"
    "{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
    "\\pard\\plain\\f0\\fs24 Shopping list\\par"
    "\\pard\\plain{\\listtext\\pard\\plain \\f1 \\u8226\\'95\\tab}\\ls1\\fi-283\\li709\\f0\\fs24 Apples\\par"
    "\\pard\\plain{\\listtext\\pard\\plain \\f1 \\u8226\\'95\\tab}\\ls1\\fi-283\\li709\\f0\\fs24 Pears\\par"
    "\\pard\\plain{\\listtext\\pard\\plain \\f1 \\u8226\\'95\\tab}\\ls1\\fi-283\\li709\\f0\\fs24 Plums\\par"
    "\\pard\\plain\\f0\\fs24 End\\par}";

constexpr const char* kBullet = "\xE2\x80\xA2";       // U+2022
constexpr const char* kSymbolCode = "\xEF\x82\x95";  // U+F095: 0x95 read as a symbol font's code

// The bullets of the RTF and XLS engines' files are bullets in LibreOffice and gnumeric, not
// symbol-font codes that OpenSymbol draws as boxes.
TEST(OutsideReadersPeer, LibreOfficeListBulletsStayBulletsInTheRtfAndXlsFiles) {
  const std::string soffice = peer::FindTool("soffice");
  ASSERT_FALSE(soffice.empty()) << "LibreOffice is missing; scripts/setup installs it";
  ASSERT_FALSE(peer::FindTool("ssconvert").empty()) << "ssconvert is missing; scripts/setup_tests installs gnumeric";
  peer::TempDir dir;
  const std::string rtf = ExportRtf(kLibreOfficeList, "list.rtf", dir);
  const std::string xls = ExportRtf(kLibreOfficeList, "list.xls", dir);
  // The RTF engine's pages are positioned frames, which LibreOffice leaves out of its text
  // export: its PDF of them is read.
  const peer::ToolResult pdf = peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"),
                                              "--headless", "--convert-to", "pdf", "--outdir", dir.File("lo"), rtf});
  ASSERT_EQ(pdf.exitCode, 0) << pdf.errors;
  const std::string pageText = peer::RunTool({"pdftotext", dir.File("lo/list.pdf"), "-"}).output;
  EXPECT_EQ(Occurrences(pageText, std::string(kBullet) + " Apples"), 1u) << pageText;
  EXPECT_EQ(Occurrences(pageText, kBullet), 3u) << pageText;
  EXPECT_EQ(Occurrences(pageText, kSymbolCode), 0u) << pageText;

  const peer::ToolResult gnumeric = peer::RunTool({"ssconvert", xls, dir.File("gnumeric.csv")});
  ASSERT_EQ(gnumeric.exitCode, 0) << gnumeric.errors;
  EXPECT_EQ(gnumeric.errors, "");  // not "Unknown charset 0x2"
  EXPECT_EQ(Occurrences(peer::ReadWholeFile(dir.File("gnumeric.csv")), kBullet), 3u);
  // Comma-separated, quoted with '"', in UTF-8 (76).
  const peer::ToolResult csv =
      peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to",
                     "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", dir.File("lo"), xls});
  ASSERT_EQ(csv.exitCode, 0) << csv.errors;
  const std::string cells = peer::ReadWholeFile(dir.File("lo/list.csv"));
  EXPECT_EQ(Occurrences(cells, kBullet), 3u) << cells;
  EXPECT_EQ(Occurrences(cells, kSymbolCode), 0u) << cells;
}

// LibreOffice draws the WMF page's bullets as bullets, not as OpenSymbol's boxes for symbol codes.
TEST(OutsideReadersPeer, LibreOfficeListBulletsStayBulletsInTheWmfPage) {
  peer::TempDir dir;
  ExportRtf(kLibreOfficeList, "list.wmf", dir);
  const std::string pdf = peer::LibreOfficeConvert(dir.File("list1.wmf"), "pdf", dir);
  ASSERT_FALSE(pdf.empty());
  const std::string pageText = peer::RunTool({"pdftotext", pdf, "-"}).output;
  EXPECT_EQ(Occurrences(pageText, std::string(kBullet) + " Apples"), 1u) << pageText;
  EXPECT_EQ(Occurrences(pageText, kBullet), 3u) << pageText;
  EXPECT_EQ(Occurrences(pageText, kSymbolCode), 0u) << pageText;
}

// Word's Symbol-font text: list bullets that are the Symbol font's 0xB7, and a formula whose
// codes mean alpha, greater-or-equal and beta.
constexpr const char* kWordSymbolText =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fnil\\fcharset2 Symbol;}}"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1{\\leveltext\\'01\\'b7;}"
    "{\\levelnumbers;}\\f1\\fi-360\\li720}\\listid1}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
    "\\pard\\plain\\f0\\fs24 Formula {\\f1 a\\'b3b} end\\par"
    "\\pard\\plain\\ls1\\fi-360\\li720\\f0\\fs24 {\\listtext\\f1\\'b7\\tab}Apples\\par"
    "\\pard\\plain\\ls1\\fi-360\\li720\\f0\\fs24 {\\listtext\\f1\\'b7\\tab}Pears\\par}";

constexpr const char* kMiddleDot = "\xC2\xB7";          // U+00B7, the byte 0xB7 read as Latin-1
constexpr const char* kLatinFormula = "a\xC2\xB3" "b";  // the formula's codes read as Latin-1

// The text, XLS and RTF engines write what the Symbol codes mean: the bullet (which Windows-1252
// has), and in the RTF, which is not bound to a code page, the Greek too.
TEST(OutsideReadersPeer, WordSymbolFontTextReachesTheTextXlsAndRtfFilesAsWhatItMeans) {
  ASSERT_FALSE(peer::FindTool("ssconvert").empty()) << "ssconvert is missing; scripts/setup_tests installs gnumeric";
  peer::TempDir dir;
  const peer::ToolResult text = peer::RunTool({"iconv", "-f", "CP1252", "-t", "UTF-8", ExportRtf(kWordSymbolText, "word.txt", dir)});
  ASSERT_EQ(text.exitCode, 0) << text.errors;
  const std::string lines = SingleSpaced(text.output);
  EXPECT_NE(lines.find(std::string(kBullet) + " Apples " + kBullet + " Pears"), std::string::npos) << lines;
  EXPECT_NE(lines.find("Formula ??? end"), std::string::npos) << lines;  // Windows-1252 has no Greek

  const std::string xls = ExportRtf(kWordSymbolText, "word.xls", dir);
  const peer::ToolResult gnumeric = peer::RunTool({"ssconvert", xls, dir.File("gnumeric.csv")});
  ASSERT_EQ(gnumeric.exitCode, 0) << gnumeric.errors;
  EXPECT_EQ(gnumeric.errors, "");  // not "Unknown charset 0x2"
  const std::string gnumericCells = peer::ReadWholeFile(dir.File("gnumeric.csv"));
  EXPECT_EQ(Occurrences(gnumericCells, kBullet), 2u) << gnumericCells;
  EXPECT_EQ(Occurrences(gnumericCells, kMiddleDot), 0u) << gnumericCells;
  EXPECT_EQ(Occurrences(gnumericCells, kLatinFormula), 0u) << gnumericCells;
  // Comma-separated, quoted with '"', in UTF-8 (76).
  peer::LibreOfficeConvert(xls, "csv:Text - txt - csv (StarCalc):44,34,76", dir);
  const std::string libreOfficeCells = peer::ReadWholeFile(dir.File("lo/word.csv"));
  EXPECT_EQ(Occurrences(libreOfficeCells, kBullet), 2u) << libreOfficeCells;

  const std::string pdf = peer::LibreOfficeConvert(ExportRtf(kWordSymbolText, "word.rtf", dir), "pdf", dir);
  ASSERT_FALSE(pdf.empty());
  const std::string pageText = peer::RunTool({"pdftotext", pdf, "-"}).output;
  EXPECT_EQ(Occurrences(pageText, "\xCE\xB1\xE2\x89\xA5\xCE\xB2"), 1u) << pageText;  // alpha, >=, beta
  EXPECT_EQ(Occurrences(pageText, std::string(kBullet) + " Apples"), 1u) << pageText;
  EXPECT_EQ(Occurrences(pageText, std::string(kBullet) + " Pears"), 1u) << pageText;
}

// The XLS engine's rows are as tall as the page's text in them: gnumeric gives the heading's row
// the heading's height (a set one), and the body's rows keep the default.
TEST(OutsideReadersPeer, GnumericShowsALargeHeadingsRowWhole) {
  ASSERT_FALSE(peer::FindTool("ssconvert").empty()) << "ssconvert is missing; scripts/setup_tests installs gnumeric";
  peer::TempDir dir;
  const std::string xls = ExportRtf(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs72 Big Heading\\par"
      "\\pard\\f0\\fs20 Body text under it.\\par Second line.\\par}",
      "heading.xls", dir);
  const peer::ToolResult r = peer::RunTool({"ssconvert", xls, dir.File("heading.gnumeric")});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  // Each text cell's row with the height gnumeric gives it (points) and whether it was set.
  const std::string rows = peer::Python(
      "import sys, gzip, re\n"
      "x = gzip.open(sys.argv[1]).read().decode()\n"
      "default = float(re.search(r'<gnm:Rows DefaultSizePts=\"([0-9.]+)\"', x).group(1))\n"
      "sizes = {int(n): (float(u), 'set' if 'HardSize=\"1\"' in rest else 'auto')\n"
      "         for n, u, rest in re.findall(r'<gnm:RowInfo No=\"(\\d+)\" Unit=\"([0-9.]+)\"([^>]*)>', x)}\n"
      "for row, text in re.findall(r'<gnm:Cell Row=\"(\\d+)\"[^>]*>([^<]+)</gnm:Cell>', x):\n"
      "  size, how = sizes.get(int(row), (default, 'default'))\n"
      "  print(text, 'taller than 36 points' if size > 36 else 'at most %g points' % size, how)\n",
      dir.File("heading.gnumeric"));
  EXPECT_NE(rows.find("Big Heading taller than 36 points set\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("Body text under it. at most 13.5 points default\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("Second line. at most 13.5 points default\n"), std::string::npos) << rows;
}

// ---- WK1 labels ----

TEST(OutsideReadersPeer, GnumericAndLibreOfficeReadAccentedWk1Labels) {
  const std::string soffice = peer::FindTool("soffice");
  if (peer::FindTool("ssconvert").empty() || soffice.empty())
    GTEST_SKIP() << "ssconvert (gnumeric) and LibreOffice are both needed";
  peer::TempDir dir;
  ToxLotusEngine engine;
  ox_test::PrepareSheetEngine(engine);
  engine.SetFileName(dir.File("labels"));
  ox_test::RunPages(engine, 1, [&](Integer) {
    engine.TextOut(0, 0, u"Gr\u00FC\u00DFe", haLeft, ctString);
    engine.TextOut(1, 0, u"Cr\u00E8me br\u00FBl\u00E9e", haLeft, ctString);
    engine.TextOut(2, 0, u"\u00C0 la fran\u00E7aise, S\u00E3o Tom\u00E9, \u00D8resund", haLeft, ctString);
  });
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const std::vector<std::string> expected = {"Grüße", "Crème brûlée", "À la française, São Tomé, Øresund"};

  const peer::ToolResult gnumeric = peer::RunTool({"ssconvert", dir.File("labels.WK1"), dir.File("gnumeric.csv")});
  ASSERT_EQ(gnumeric.exitCode, 0) << gnumeric.errors;
  EXPECT_EQ(CsvRows(peer::ReadWholeFile(dir.File("gnumeric.csv"))), expected);

  // Comma-separated, quoted with '"', in UTF-8 (76).
  const peer::ToolResult libreOffice =
      peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to",
                     "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", dir.File("lo"), dir.File("labels.WK1")});
  ASSERT_EQ(libreOffice.exitCode, 0) << libreOffice.errors;
  EXPECT_EQ(CsvRows(peer::ReadWholeFile(dir.File("lo/labels.csv"))), expected);
}

}  // namespace
}  // namespace outside_readers_peer
