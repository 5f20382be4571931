// Documents longer than a sheet holds, read back by gnumeric's ssconvert one CSV per sheet: the
// Excel 5 workbook and the Quattro Pro notebook go on in a new sheet when one is full (16384
// and 8192 rows), so every row arrives once; a Lotus worksheet, which has one sheet of 8192
// rows, keeps the rows that fit and says in the engine's warnings that the rest was left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_engine.h"
#include "tests/export/formats/sheet_fixture.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

constexpr int kPages = 700, kRowsPerPage = 30;  // about 27,000 sheet rows with the page gaps

// Every page holds kRowsPerPage cells "row N" in column 0, N counting over the document.
void WriteNumberedRows(ToxCustomSpreadSheetEngine& engine, const std::string& file) {
  PrepareSheetEngine(engine);
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.SetFileName(file);
  RunPages(engine, kPages, [&](Integer page) {
    for (int r = 0; r < kRowsPerPage; ++r)
      engine.TextOut(r, 0, platform::UTF8ToUTF16("row " + std::to_string((page - 1) * kRowsPerPage + r)), haLeft,
                     ctString);
  });
}

struct SheetRows {
  int sheets = 0;
  int longestSheet = 0;             // lines of the longest sheet's CSV
  std::map<int, int> timesFound;    // N of "row N" -> how often it was read
};

// ssconvert writes one CSV per sheet; the texts "row N" of all of them.
SheetRows ReadSheets(const std::string& file, const peer::TempDir& dir, const std::string& base) {
  const peer::ToolResult result = peer::RunTool({"ssconvert", "-S", file, dir.File(base + "-%n.csv")});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  SheetRows rows;
  for (int sheet = 0; std::filesystem::exists(dir.File(base + "-" + std::to_string(sheet) + ".csv")); ++sheet) {
    ++rows.sheets;
    std::istringstream lines(peer::ReadWholeFile(dir.File(base + "-" + std::to_string(sheet) + ".csv")));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
      ++count;
      if (const auto at = line.find("row "); at != std::string::npos) ++rows.timesFound[std::stoi(line.substr(at + 4))];
    }
    rows.longestSheet = std::max(rows.longestSheet, count);
  }
  return rows;
}

void ExpectEveryRowOnce(const SheetRows& rows) {
  ASSERT_EQ(rows.timesFound.size(), static_cast<std::size_t>(kPages * kRowsPerPage));
  for (const auto& [n, times] : rows.timesFound) EXPECT_EQ(times, 1) << "row " << n;
  EXPECT_EQ(rows.timesFound.rbegin()->first, kPages * kRowsPerPage - 1);
}

TEST(SheetRowLimitPeer, AnExcelWorkbookGoesOnInANewWorksheetAfter16384Rows) {
  if (peer::FindTool("ssconvert").empty()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  peer::TempDir dir;
  ToxCustomExcelEngine engine;
  WriteNumberedRows(engine, dir.File("long"));
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const SheetRows rows = ReadSheets(dir.File("long.xls"), dir, "xls");
  EXPECT_GE(rows.sheets, 2);
  EXPECT_LE(rows.longestSheet, 16384);
  ExpectEveryRowOnce(rows);
}

TEST(SheetRowLimitPeer, AQuattroProNotebookGoesOnInANewPageAfter8192Rows) {
  if (peer::FindTool("ssconvert").empty()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  peer::TempDir dir;
  ToxQuattroProEngine engine;
  WriteNumberedRows(engine, dir.File("long"));
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const SheetRows rows = ReadSheets(dir.File("long.wb1"), dir, "wb1");
  EXPECT_GE(rows.sheets, 3);
  EXPECT_LE(rows.longestSheet, 8192);
  ExpectEveryRowOnce(rows);
  EXPECT_TRUE(engine.ContentWarnings().empty());
}

TEST(SheetRowLimitPeer, ALotusWorksheetKeepsTheRowsThatFitAndWarns) {
  if (peer::FindTool("ssconvert").empty()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  peer::TempDir dir;
  ToxLotusEngine engine;
  WriteNumberedRows(engine, dir.File("long"));
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const SheetRows rows = ReadSheets(dir.File("long.WK1"), dir, "wk1");
  EXPECT_EQ(rows.sheets, 1);
  EXPECT_LE(rows.longestSheet, 8192);
  // The rows kept are the document's first ones, each once, and fill the sheet to its last page.
  ASSERT_FALSE(rows.timesFound.empty());
  EXPECT_EQ(rows.timesFound.begin()->first, 0);
  EXPECT_EQ(rows.timesFound.rbegin()->first + 1, static_cast<int>(rows.timesFound.size()));
  EXPECT_GT(rows.timesFound.size(), 8192u * kRowsPerPage / 50);
  for (const auto& [n, times] : rows.timesFound) EXPECT_EQ(times, 1) << "row " << n;
  ASSERT_EQ(engine.ContentWarnings().size(), 1u);
  EXPECT_NE(engine.ContentWarnings()[0].find("8192 rows"), std::string::npos) << engine.ContentWarnings()[0];
}

}  // namespace
}  // namespace ox_test
