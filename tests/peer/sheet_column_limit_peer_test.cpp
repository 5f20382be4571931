// Text a page places far right of a sheet's last column (a paragraph indented past any page):
// every sheet engine writes its file with what fits, and a spreadsheet program reads the last
// column's text in that column; the text beyond is left out, and the engine's warnings say so.
// DIF and SYLK name no last column: they hold the 16384 of the programs that read the most
// (LibreOffice, which reads them here; gnumeric reads 256 of them).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_objects.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "tests/export/formats/sheet_fixture.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace sheet_column_limit {
namespace {

struct TSheetCase {
  const char* name;
  Integer columns;  // the file's
  std::function<std::unique_ptr<ToxCustomSpreadSheetEngine>()> make;
  bool libreOffice;  // read by LibreOffice, else by gnumeric's ssconvert
};

template <class Engine>
std::unique_ptr<ToxCustomSpreadSheetEngine> Make() {
  return std::make_unique<Engine>();
}

// The CSV line ssconvert writes for the first sheet's row holding `text`, split at its commas.
std::vector<std::string> CsvRowWith(const std::string& csv, const std::string& text) {
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(text) == std::string::npos) continue;
    std::vector<std::string> cells(1);
    for (char c : line) {
      if (c == ',')
        cells.emplace_back();
      else if (c != '"' && c != '\r')
        cells.back() += c;
    }
    return cells;
  }
  return {};
}

TEST(SheetColumnLimitPeer, EverySheetEngineWritesWhatFitsAndReadersFindTheLastColumn) {
  ASSERT_FALSE(peer::FindTool("ssconvert").empty()) << "ssconvert (gnumeric) is missing; scripts/setup_tests installs it";
  const std::string soffice = peer::FindTool("soffice");
  ASSERT_FALSE(soffice.empty()) << "LibreOffice is missing; scripts/setup_tests installs it";
  const TSheetCase cases[] = {{"xls", 256, Make<ToxExcelEngine>, false},
                              {"wb1", 256, Make<ToxQuattroProEngine>, false},
                              {"WK1", 256, Make<ToxLotusEngine>, false},
                              {"DIF", 16384, Make<ToxDIFEngine>, true},
                              {"slk", 16384, Make<ToxSYLKEngine>, true}};
  for (const TSheetCase& c : cases) {
    SCOPED_TRACE(c.name);
    peer::TempDir dir;
    const std::unique_ptr<ToxCustomSpreadSheetEngine> engine = c.make();
    PrepareSheetEngine(*engine);
    engine->Preferences().SetShowSetupDialog(false);
    engine->Preferences().SetOpenAfterCreate(false);
    engine->SetFileName(dir.File("wide"));
    RunPages(*engine, 1, [&](Integer) {
      SheetTextAtCell(*engine, 0, 1, u"kept");
      SheetTextAtCell(*engine, c.columns - 1, 2, u"lastcolumn");
      SheetTextAtCell(*engine, 30.0 * c.columns, 3, u"beyond");
    });
    ASSERT_EQ(engine->EngineStatus(), esFinished);
    EXPECT_EQ(engine->ContentWarnings(),
              std::vector<std::string>{"The " + std::string(c.name) + " file holds " + std::to_string(c.columns) +
                                       " columns: cells right of the last were left out, the first on page 1"});
    const std::string file = dir.File(std::string("wide.") + c.name);
    const peer::ToolResult read =
        c.libreOffice ? peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless",
                                       "--convert-to", "csv", "--outdir", dir.Path(), file})
                      : peer::RunTool({"ssconvert", file, dir.File("wide.csv")});
    ASSERT_EQ(read.exitCode, 0) << read.errors;
    EXPECT_EQ(read.errors.find("CRITICAL"), std::string::npos) << read.errors;
    const std::string csv = peer::ReadWholeFile(dir.File("wide.csv"));
    EXPECT_EQ(csv.find("beyond"), std::string::npos);
    EXPECT_EQ(CsvRowWith(csv, "kept").at(0), "kept");
    const std::vector<std::string> last = CsvRowWith(csv, "lastcolumn");
    ASSERT_EQ(last.size(), static_cast<std::size_t>(c.columns));
    EXPECT_EQ(last.back(), "lastcolumn");
    if (std::string(c.name) == "xls") {
      EXPECT_EQ(peer::Python("import sys, xlrd\n"
                             "sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                             "print(sheet.ncols, [r for r in range(sheet.nrows) if sheet.cell_value(r, 255)])\n",
                             file),
                "256 [3]\n");
    }
  }
}

}  // namespace
}  // namespace sheet_column_limit
}  // namespace ox_test
