// The Excel workbooks read by outside programs: olefile reads the compound file's directory
// and stream sizes, xlrd the sheet names, values and number formats, gnumeric's ssconvert and
// LibreOffice compute the formulas and read every sheet of a workbook of many, its property
// sets without a complaint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "export/core/interface/export_interface.h"
#include "export/formats/sheets/compound_file.h"
#include "export/formats/sheets/excel_objects.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "platform/rtl/sysutils.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/export/formats/sheet_fixture.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

// The system's Python, where the Debian packages of olefile and xlrd live.
using peer::kPython;
using peer::Python;

// Importing the module in a fresh interpreter gives a non-zero exit code when it is missing, on
// which the tests skip themselves.
bool HasPython(const char* module) {
  return peer::RunTool({kPython, "-c", std::string("import ") + module}).exitCode == 0;
}

// A page of known cells and formulas.
void WriteKnownWorkbook(const std::string& name, Integer pages = 1, Integer pagesPerSheet = 0) {
  ToxExcelEngine engine;
  PrepareSheetEngine(engine);
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.Preferences().PagesPerWorksheet = pagesPerSheet;
  engine.SetFileName(name);
  RunPages(engine, pages, [&](Integer page) {
    // Values are handed over as text with a cell type, and the type decides what is stored: "12.5"
    // and "7" are read back as numbers, "12%" as 0.12.
    engine.TextOut(0, 0, u"Item", haLeft, ctString);
    engine.TextOut(0, 1, u"12.5", haLeft, ctDouble);
    engine.TextOut(1, 0, u"Apples", haLeft, ctString);
    engine.TextOut(1, 1, u"7", haLeft, ctInteger);
    engine.TextOut(2, 0, u"Share", haLeft, ctString);
    engine.TextOut(2, 1, u"12%", haLeft, ctPercentage);
    engine.TextOut(3, 0, u"page " + platform::UTF8ToUTF16(std::to_string(page)), haLeft, ctString);
    // Row 1 of the file holds the first page row (0-based row 1): formulas refer to B2, B3.
    engine.FormulaOut(4, 1, u"SUM(B2:B3)", haLeft, ftFunction);
    // Shows that multiplication binds tighter than addition: 12.5*2+7 is 32, whereas 12.5*(2+7)
    // would be 112.5.
    engine.FormulaOut(5, 1, u"B2*2+B3", haLeft, ftExpression);
    // Shows that division groups from the left: (8/4)/2 is 1, whereas 8/(4/2) would be 4.
    engine.FormulaOut(6, 1, u"8/4/2", haLeft, ftExpression);
    engine.FormulaOut(7, 1, u"(B2)-B3", haLeft, ftExpression);
    engine.FormulaOut(8, 1, u"CONCATENATE(\"a b\",A2)", haLeft, ftFunction);
  });
  // A failure here leaves only this helper; the calling test goes on and meets a missing or
  // incomplete file.
  ASSERT_EQ(engine.EngineStatus(), esFinished);
}

TEST(ExcelExportPeer, OlefileReadsTheDirectoryAndStreamSizes) {
  if (!HasPython("olefile")) GTEST_SKIP() << "python3-olefile is not installed";
  peer::TempDir dir;
  WriteKnownWorkbook(dir.File("small"));
  const std::string script =
      "import olefile, sys\n"
      "o = olefile.OleFileIO(sys.argv[1])\n"
      "print(sorted('/'.join(e) for e in o.listdir(streams=True, storages=True)))\n"
      "print(o.get_size('Book'), o.get_size('\\x05SummaryInformation'), o.get_size('\\x05DocumentSummaryInformation'))\n"
      "print(o.get_metadata().codepage, o.get_metadata().titles if hasattr(o.get_metadata(), 'titles') else '')\n"
      "import os; print(os.path.getsize(sys.argv[1]))\n";
  const std::string out = Python(script, dir.File("small.xls"));
  // Python prints the list with the control character escaped, so the backslash and "x05" are
  // looked for as plain characters.
  EXPECT_NE(out.find("['\\x05DocumentSummaryInformation', '\\x05SummaryInformation', 'Book']"), std::string::npos) << out;
  // 4096 bytes is the compound file's usual limit below which a stream goes into the mini stream;
  // at this size all three lie in ordinary sectors.
  EXPECT_NE(out.find("4096 4096 4096"), std::string::npos) << out;
  // 27 blocks of 512 bytes: the header, eight sectors for each of the three streams, one for the
  // allocation table and one for the directory.
  EXPECT_NE(out.find("\n13824\n"), std::string::npos) << out;
}

// An 8 MB workbook stream needs DIFAT sectors; olefile finds every byte of it.
TEST(ExcelExportPeer, OlefileReadsAnEightMegabyteStream) {
  if (!HasPython("olefile")) GTEST_SKIP() << "python3-olefile is not installed";
  peer::TempDir dir;
  std::string book(8u << 20, '\0');
  // The pattern repeats after 251 bytes, which doesn't divide the sector size of 512, so
  // neighbouring sectors differ and a swapped or repeated one changes the hash.
  for (std::size_t i = 0; i < book.size(); ++i) book[i] = static_cast<char>(i * 7 % 251);
  ToxExcelOLEStream ole;
  ole.SetExcelStream(&book);
  ole.SetSheetNames({"Sheet1"});
  // The content and the sheet names must be set before this call, which lays out the file from
  // them.
  ole.MakeExcelStream();
  // The header has room for 109 allocation sectors, each covering 128 sectors of 512 bytes, about
  // 6.8 MB in all. The 8 MB stream needs at least 128 of them, so the rest must be listed in extra
  // sectors; without those the test would miss its subject.
  ASSERT_GT(ole.XBatCount(), 0u);
  {
    // The block closes the file before Python opens it.
    platform::TFileStream file(dir.File("big.xls"), platform::fmCreate);
    file.WriteString(ole.Stream());
  }
  // The lowered defect level makes olefile raise an error on faults it would otherwise pass over.
  // Only the first 8 MB are hashed, since the stored stream may be longer than the content given.
  const std::string script =
      "import olefile, sys, hashlib\n"
      "o = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
      "data = o.openstream('Book').read()\n"
      "print(len(data), hashlib.sha1(data[:8388608]).hexdigest())\n";
  const std::string out = Python(script, dir.File("big.xls"));
  // sha1sum reads the same bytes from its standard input; the first 40 characters of its answer
  // are the hash, followed by the name of the input.
  const peer::ToolResult sha = peer::RunTool({"sha1sum"}, book);
  EXPECT_EQ(out, std::to_string(ole.ExcelStreamSize()) + " " + sha.output.substr(0, 40) + "\n");
}

TEST(ExcelExportPeer, XlrdReadsSheetNamesValuesAndFormats) {
  if (!HasPython("xlrd")) GTEST_SKIP() << "python3-xlrd is not installed";
  peer::TempDir dir;
  // Five pages at two per worksheet fill three sheets, starting with pages 1, 3 and 5; the last
  // holds a single page.
  WriteKnownWorkbook(dir.File("known"), 5, 2);
  // The formatting information must be asked for on opening, or xlrd offers no cell formats. The
  // page's row 0 is the file's row 1, so every row index here is one higher than in
  // WriteKnownWorkbook.
  const std::string script =
      "import xlrd, sys\n"
      "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
      "print(b.sheet_names())\n"
      "for s in b.sheets():\n"
      "  print(s.cell_value(1, 0), s.cell_value(1, 1), s.cell_value(2, 1), s.cell_value(3, 1), s.cell_value(4, 0))\n"
      "s = b.sheet_by_index(0)\n"
      "print(b.format_map[b.xf_list[s.cell_xf_index(3, 1)].format_key].format_str)\n"
      "print(b.format_map[b.xf_list[s.cell_xf_index(1, 1)].format_key].format_str)\n"
      "print([v for v in s.col_values(0) if str(v).startswith('page')], s.ncols)\n";
  const std::string out = Python(script, dir.File("known.xls"));
  EXPECT_EQ(out,
            "['Sheet1', 'Sheet2', 'Sheet3']\n"
            "Item 12.5 7.0 0.12 page 1\n"
            "Item 12.5 7.0 0.12 page 3\n"
            "Item 12.5 7.0 0.12 page 5\n"
            "0%\n"
            "0.00\n"
            "['page 1', 'page 2'] 2\n");
}

// The engine, recording every cell it writes: worksheet (0-based), row and column, and the
// text of label cells with plain ASCII.
class RecordingExcelEngine : public ToxExcelEngine {
 public:
  // An empty value marks a number or a label with other characters: the cell must exist, but its
  // text isn't compared.
  std::map<std::tuple<int, int, int>, std::string> cells;

 protected:
  void WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text, ToxCellType Type,
                 ToxHAlignment Alignment) override {
    // The text is reduced as for a cell before it is kept, and a cell left with nothing isn't
    // recorded, since it isn't expected in the file. The base class still gets the text unchanged,
    // so recording doesn't alter the workbook.
    const std::string text = platform::UTF16ToUTF8(TrimCellText(SheetLineText(Text)));
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; });
    if (!text.empty()) cells[{sheetCount_, Row, Column}] = Type == ctString && ascii ? text : "";
    ToxExcelEngine::WriteCell(Item, Row, Column, Text, Type, Alignment);
  }
};

// The sample document at two pages per worksheet: xlrd finds a worksheet per two pages and
// every cell the engine wrote, labels with their text.
TEST(ExcelExportPeer, XlrdReadsTheSampleDocumentAsTheEngineWroteIt) {
  if (!HasPython("xlrd")) GTEST_SKIP() << "python3-xlrd is not installed";
  TSampleViewer sample(794, 1123);
  ASSERT_TRUE(sample.loaded);
  peer::TempDir dir;
  RecordingExcelEngine engine;
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.Preferences().AutoFormatCells = true;
  engine.Preferences().PagesPerWorksheet = 2;
  engine.SetFileName(dir.File("sample"));
  ToxNimbaraInterface intf;
  intf.SetEngine(&engine);
  intf.RenderDocument(sample.pages);
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  // Guards against a comparison of two nearly empty maps, which would pass without showing
  // anything.
  ASSERT_GT(engine.cells.size(), 50u);
  // Prints the sheet count, then a line per filled cell: sheet, row, column and either T with the
  // text or N for other types.
  const std::string script =
      "import xlrd, sys\n"
      "b = xlrd.open_workbook(sys.argv[1])\n"
      "print(b.nsheets)\n"
      "for i, s in enumerate(b.sheets()):\n"
      "  for r in range(s.nrows):\n"
      "    for c in range(s.ncols):\n"
      "      t = s.cell_type(r, c)\n"
      "      if t == xlrd.XL_CELL_TEXT: print('%d %d %d T%s' % (i, r, c, s.cell_value(r, c)))\n"
      "      elif t != xlrd.XL_CELL_EMPTY: print('%d %d %d N' % (i, r, c))\n";
  const std::string out = Python(script, dir.File("sample.xls"));
  std::map<std::tuple<int, int, int>, std::string> read;
  std::istringstream lines(out);
  std::string line;
  std::getline(lines, line);
  const int pages = static_cast<int>(sample.pages.PageCount());
  // Rounds up, since an odd last page needs a worksheet of its own: 5 pages give 3 sheets.
  EXPECT_EQ(std::stoi(line), (pages + 1) / 2) << pages << " pages";
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int s = 0, r = 0, c = 0;
    fields >> s >> r >> c;
    std::string value;
    // The rest of the line still has the space after the column, so for "0 1 0 TItem" it is "
    // TItem": the mark is at index 1 and the text starts at 2.
    std::getline(fields, value);
    read[{s, r, c}] = value.size() > 1 && value[1] == 'T' ? value.substr(2) : "";
  }
  // Equal counts, with every written cell found below, mean that the file has no cells beyond
  // those the engine wrote.
  EXPECT_EQ(read.size(), engine.cells.size());
  for (const auto& [at, text] : engine.cells) {
    const auto found = read.find(at);
    ASSERT_NE(found, read.end()) << std::get<0>(at) << " " << std::get<1>(at) << " " << std::get<2>(at);
    if (!text.empty()) {
      EXPECT_EQ(found->second, text);
    }
  }
}

// The formulas computed by the readers: SUM(B2:B3) = 19.5, B2*2+B3 = 32, 8/4/2 = 1,
// (B2)-B3 = 5.5, CONCATENATE("a b", A2) = "a bItem".
TEST(ExcelExportPeer, SsconvertAndLibreOfficeComputeTheFormulas) {
  peer::TempDir dir;
  WriteKnownWorkbook(dir.File("formulas"));
  const std::string expected = "19.5,32,1,5.5,a bItem";
  // Turns a reader's CSV into one line to compare, so that differences in quotes and line ends
  // between the two programs don't matter.
  const auto column = [](const std::string& csv) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Runs one step past the end so that a last line without a line break is kept too.
    for (std::size_t i = 0; i <= csv.size(); ++i)
      if (i == csv.size() || csv[i] == '\n') {
        std::string line = csv.substr(start, i - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = i + 1;
      }
    // The five rows after the one of "page 1", column B, without quotes.
    std::string values;
    const auto page = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("page 1") != std::string::npos; });
    // If "page 1" isn't found, the loop doesn't run and the empty result fails the comparison.
    for (auto line = page; line != lines.end() && line - page <= 5; ++line) {
      if (line == page) continue;
      // Column A is empty in the formula rows, so a line such as ",19.5" is cut after its first
      // comma and gives "19.5".
      const std::size_t comma = line->find(',');
      std::string value = comma == std::string::npos ? "" : line->substr(comma + 1);
      value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
      values += (values.empty() ? "" : ",") + value;
    }
    return values;
  };
  if (!peer::FindTool("ssconvert").empty()) {
    // Recalculation is forced so that the results are gnumeric's own and not values stored in the
    // workbook.
    const peer::ToolResult result =
        peer::RunTool({"ssconvert", "--recalc", dir.File("formulas.xls"), dir.File("formulas-gnumeric.csv")});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const std::string csv = peer::ReadWholeFile(dir.File("formulas-gnumeric.csv"));
    EXPECT_EQ(column(csv), expected) << csv;
  }
  const std::string soffice = peer::FindTool("soffice");
  // Reached after the gnumeric part, whose failures count even when this part is skipped.
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed";
  const peer::ToolResult result =
      peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to", "csv",
                     "--outdir", dir.File("lo"), dir.File("formulas.xls")});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const std::string csv = peer::ReadWholeFile(dir.File("lo/formulas.csv"));
  EXPECT_EQ(column(csv), expected) << csv;
}


// A workbook of 13 worksheets, a page each: the document summary names them all, and the
// readers take it without a word and find every sheet's cells.
TEST(ExcelExportPeer, AWorkbookOfManySheetsReadsWithoutAWarning) {
  constexpr int kSheets = 13;
  peer::TempDir dir;
  ToxExcelEngine engine;
  PrepareSheetEngine(engine);
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.Preferences().PagesPerWorksheet = 1;
  engine.SetFileName(dir.File("many"));
  RunPages(engine, kSheets, [&](Integer page) {
    engine.TextOut(0, 0, u"Apples", haLeft, ctString);
    engine.TextOut(0, 1, u"7", haLeft, ctInteger);
    engine.TextOut(1, 0, u"page " + platform::UTF8ToUTF16(std::to_string(page)), haLeft, ctString);
  });
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  // Reads the number after "page "; 0 stands for a sheet without that label, which matches no page
  // since they count from 1.
  const auto pageOf = [](const std::string& csv) {
    const std::size_t at = csv.find("page ");
    return at == std::string::npos ? 0 : std::atoi(csv.c_str() + at + 5);
  };

  const std::string ssconvert = peer::FindTool("ssconvert");
  ASSERT_FALSE(ssconvert.empty()) << "ssconvert is missing; scripts/setup_tests installs gnumeric";
  // Writes one file per sheet, with %n replaced by the sheet's number from 0, so page 1 is in
  // many-0.csv.
  const peer::ToolResult gnumeric = peer::RunTool({ssconvert, "-S", dir.File("many.xls"), dir.File("many-%n.csv")});
  ASSERT_EQ(gnumeric.exitCode, 0) << gnumeric.errors;
  // A reader may complain about a damaged property set and still exit with 0, so its error output
  // must be empty as well.
  EXPECT_EQ(gnumeric.errors, "");
  for (int sheet = 0; sheet < kSheets; ++sheet) {
    const std::string csv = peer::ReadWholeFile(dir.File("many-" + std::to_string(sheet) + ".csv"));
    EXPECT_EQ(pageOf(csv), sheet + 1) << csv;
    EXPECT_NE(csv.find("Apples,7"), std::string::npos) << csv;
  }
  // A file with the next number would mean that the reader found a fourteenth sheet.
  EXPECT_FALSE(std::filesystem::exists(dir.File("many-" + std::to_string(kSheets) + ".csv")));

  // LibreOffice writes every sheet (the filter's last option, -1) to a file named after it.
  const std::string soffice = peer::FindTool("soffice");
  ASSERT_FALSE(soffice.empty()) << "LibreOffice is missing; scripts/setup_tests installs it";
  const peer::ToolResult office =
      peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to",
                     "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1", "--outdir",
                     dir.File("lo"), dir.File("many.xls")});
  ASSERT_EQ(office.exitCode, 0) << office.errors;
  // These files carry the sheets' names, which count from 1, so the sheet and page numbers agree
  // here without the shift used for gnumeric.
  for (int sheet = 1; sheet <= kSheets; ++sheet) {
    const std::string csv = peer::ReadWholeFile(dir.File("lo/many-Sheet" + std::to_string(sheet) + ".csv"));
    EXPECT_EQ(pageOf(csv), sheet) << "Sheet" << sheet << ": " << csv;
    EXPECT_NE(csv.find("Apples,7"), std::string::npos) << csv;
  }
}

}  // namespace
}  // namespace ox_test
