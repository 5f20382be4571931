// The spreadsheet engines' files read by outside programs: gnumeric's ssconvert turns every
// SYLK, DIF, WK1 and WB1 export into CSV holding exactly the cells the engine wrote (a page of
// known cells, and every page of the sample document), and LibreOffice opens them with the
// same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/core/interface/export_interface.h"
#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/export/formats/sheet_fixture.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using Grid = std::map<std::pair<int, int>, std::string>;  // (row, column) -> text, 0-based

// CSV as ssconvert and LibreOffice write it: fields split at commas, quoted fields with "".
Grid ParseCsv(const std::string& csv) {
  Grid grid;
  int row = 0, column = 0;
  std::string field;
  bool quoted = false, any = false;
  const auto put = [&] {
    if (!field.empty()) grid[{row, column}] = field;
    field.clear();
    any = false;
  };
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') field += '"', ++i;
      else if (c == '"') quoted = false;
      else field += c;
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ',') {
      put();
      ++column;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
      put();
      ++row;
      column = 0;
    } else {
      field += c;
      any = true;
    }
  }
  put();
  return grid;
}


// An engine of the format that also records its cells as it writes them: the grid a reader
// must find.
// The grid's cells hold the bytes written (ANSI code page).
template <class Engine>
class GridRecorder : public Engine {
 public:
  Grid grid;
  int rowShift = 1;

 protected:
  void WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text, ToxCellType Type,
                 ToxHAlignment Alignment) override {
    // The bytes the file holds: one line in the ANSI code page (characters it lacks are "?").
    grid[{Row + rowShift - 1, Column}] = platform::WideToAnsi(TrimCellText(SheetLineText(Text)));
    Engine::WriteCell(Item, Row, Column, Text, Type, Alignment);
  }
};

struct Format {
  const char* name;
  // The engine and the grid it records.
  std::function<std::pair<std::unique_ptr<ToxCustomSpreadSheetEngine>, Grid*>(int rowShift)> make;
  const char* extension;
  int rowShift;  // the file's 0-based row of engine row r is r + rowShift - 1
  // How ssconvert decodes text bytes above 127: as Latin-1 (SYLK, DIF, WB1), or as a DOS code
  // page (WK1, whose labels it reads as LMBCS); cells of such text are then only looked for.
  bool latin1;
};

template <class Engine>
std::pair<std::unique_ptr<ToxCustomSpreadSheetEngine>, Grid*> Recording(int rowShift) {
  auto engine = std::make_unique<GridRecorder<Engine>>();
  engine->rowShift = rowShift;
  Grid* grid = &engine->grid;
  return {std::move(engine), grid};
}

const Format kFormats[] = {
    {"SYLK", Recording<ToxSYLKEngine>, "slk", 1, true},
    {"DIF", Recording<ToxDIFEngine>, "DIF", 0, true},
    {"WK1", Recording<ToxLotusEngine>, "WK1", 1, false},
    {"WB1", Recording<ToxQuattroProEngine>, "wb1", 1, true},
};

// The grid moved so that its first row and column are 0 (ssconvert leaves out leading empty
// rows).
Grid FromOrigin(const Grid& grid) {
  int top = 1 << 30, left = 1 << 30;
  for (const auto& [at, text] : grid) top = std::min(top, at.first), left = std::min(left, at.second);
  Grid moved;
  for (const auto& [at, text] : grid) moved[{at.first - top, at.second - left}] = text;
  return moved;
}

// Every expected cell is in the file with its text, or its number for number cells; the file
// holds no other cells. Both grids are compared from their first used row and column.
// `latin1`: expected cells hold bytes, decoded as Latin-1 (false: text with bytes above 127 is
// not compared).
void ExpectGrid(const Grid& expectedCells, const Grid& actualCells, const std::string& what, bool latin1 = true) {
  const Grid expected = FromOrigin(expectedCells), actual = FromOrigin(actualCells);
  for (const auto& [at, text] : expected) {
    const auto found = actual.find(at);
    if (found == actual.end()) {
      ADD_FAILURE() << what << ": no cell at row " << at.first << ", column " << at.second << " for '" << text << "'";
      continue;
    }
    UnicodeString decoded;
    bool high = false;
    for (char byte : text) {
      decoded += static_cast<char16_t>(static_cast<unsigned char>(byte));
      high = high || static_cast<unsigned char>(byte) > 127;
    }
    if (high && !latin1) continue;
    const auto want = CellNumberValue(decoded, ToxSheetFormatSettings::English());
    const auto got = platform::TryStrToFloat(found->second);
    if (want && got && found->second.find_first_not_of("+-.0123456789eE") == std::string::npos)
      EXPECT_NEAR(*got, *want, 1e-9) << what << " at " << at.first << "," << at.second;
    else
      EXPECT_EQ(platform::Trim(found->second), platform::UTF16ToUTF8(decoded)) << what << " at " << at.first << "," << at.second;
  }
  EXPECT_EQ(actual.size(), expected.size()) << what;
}

Grid Ssconvert(const std::string& file, const std::string& csv) {
  const peer::ToolResult result = peer::RunTool({"ssconvert", file, csv});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  return ParseCsv(peer::ReadWholeFile(csv));
}

void Prepare(ToxCustomSpreadSheetEngine& engine, const std::string& name) {
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.Preferences().AutoFormatCells = true;
  engine.SetFileName(name);
}

// One page of known cells: texts, numbers, a semicolon, quotes, control characters.
void DrawKnownPage(ToxCustomSpreadSheetEngine& engine) {
  const std::vector<std::tuple<double, double, std::u16string>> cells = {
      {0, 0, u"Item"}, {2, 0, u"Amount"}, {4, 0, u"Note"},
      {0, 1, u"Apples"}, {2, 1, u"12.5"}, {4, 1, u"a;b"},
      {0, 2, u"Pears"}, {2, 2, u"7"}, {4, 2, u"say \"hi\""},
      {0, 4, u"Total"}, {2, 4, u"-19.5"}, {4, 4, u"tab\there"}};
  for (const auto& [column, row, text] : cells) SheetTextAtCell(engine, column, row, text);
}

TEST(SheetExportPeer, SsconvertReadsTheCellsOfEveryFormat) {
  if (peer::FindTool("ssconvert").empty()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  peer::TempDir dir;
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    auto [owned, recorded] = format.make(format.rowShift);
    ToxCustomSpreadSheetEngine* engine = owned.get();
    PrepareSheetEngine(*engine);
    Prepare(*engine, dir.File(std::string("known-") + format.name));
    RunPages(*engine, 1, [&](Integer) { DrawKnownPage(*engine); });
    ASSERT_EQ(engine->EngineStatus(), esFinished);
    const Grid grid = Ssconvert(dir.File(std::string("known-") + format.name + "." + format.extension),
                                dir.File(std::string("known-") + format.name + ".csv"));
    const int r = format.rowShift;
    const Grid expected = {{{r, 0}, "Item"},   {{r, 2}, "Amount"}, {{r, 4}, "Note"},     {{r + 1, 0}, "Apples"},
                           {{r + 1, 2}, "12.5"}, {{r + 1, 4}, "a;b"},  {{r + 2, 0}, "Pears"}, {{r + 2, 2}, "7"},
                           {{r + 2, 4}, "say \"hi\""}, {{r + 4, 0}, "Total"}, {{r + 4, 2}, "-19.5"},
                           {{r + 4, 4}, "tab here"}};
    ExpectGrid(expected, grid, format.name);
    EXPECT_EQ(*recorded, expected);
  }
}

TEST(SheetExportPeer, SsconvertReadsTheSampleDocumentAsTheEngineWroteIt) {
  if (peer::FindTool("ssconvert").empty()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  TSampleViewer sample(794, 1123);
  ASSERT_TRUE(sample.loaded);
  peer::TempDir dir;
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    auto [engine, recorded] = format.make(format.rowShift);
    Prepare(*engine, dir.File(std::string("sample-") + format.name));
    ToxNimbaraInterface intf;
    intf.SetEngine(engine.get());
    intf.RenderDocument(sample.pages);
    ASSERT_EQ(engine->EngineStatus(), esFinished);
    const Grid grid = Ssconvert(dir.File(std::string("sample-") + format.name + "." + format.extension),
                                dir.File(std::string("sample-") + format.name + ".csv"));
    ASSERT_GT(recorded->size(), 50u);
    ExpectGrid(*recorded, grid, format.name, format.latin1);
  }
}

// ssconvert's CSV of `file`: the cells as their formats show them (`raw` false) or their
// values (`raw` true: a number without its format, a text as it stands).
Grid SsconvertCells(const std::string& file, const std::string& csv, bool raw) {
  const peer::ToolResult result = peer::RunTool({"ssconvert", "--export-type=Gnumeric_stf:stf_assistant", "-O",
                                                 raw ? "format=raw" : "format=preserve", file, csv});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  return FromOrigin(ParseCsv(peer::ReadWholeFile(csv)));
}

// A negative in parentheses is a negative number in every format, and a currency keeps its
// cents: the value 12.5 shown as $12.50 where the format writes currencies as numbers (WK1),
// the text $12.50 where it writes them as labels.
TEST(SheetExportPeer, SsconvertReadsNegativesAndCurrenciesAsThePageShowsThem) {
  if (peer::FindTool("ssconvert").empty()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  peer::TempDir dir;
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    auto engine = format.make(format.rowShift).first;
    PrepareSheetEngine(*engine);
    const std::string base = std::string("values-") + format.name;
    Prepare(*engine, dir.File(base));
    RunPages(*engine, 1, [&](Integer) {
      SheetTextAtCell(*engine, 0, 0, u"(42)");
      SheetTextAtCell(*engine, 2, 0, u"$12.50");
      SheetTextAtCell(*engine, 0, 1, u"(1.5)");
    });
    ASSERT_EQ(engine->EngineStatus(), esFinished);
    const std::string file = dir.File(base + "." + format.extension);
    const Grid shown = SsconvertCells(file, dir.File(base + "-shown.csv"), false);
    const Grid raw = SsconvertCells(file, dir.File(base + "-raw.csv"), true);
    EXPECT_EQ(raw.count({0, 0}) ? raw.at({0, 0}) : "", "-42");
    EXPECT_EQ(raw.count({1, 0}) ? raw.at({1, 0}) : "", "-1.5");
    // Lotus currency formats leave room for a closing parenthesis after positives.
    EXPECT_EQ(platform::Trim(shown.count({0, 2}) ? shown.at({0, 2}) : ""), "$12.50");
    // (gnumeric reads a DIF text that looks like a number as one, so only WK1's is asked.)
    if (std::string(format.name) == "WK1") {
      EXPECT_EQ(raw.count({0, 2}) ? raw.at({0, 2}) : "", "12.5");
    }
  }
}

TEST(SheetExportPeer, LibreOfficeOpensEveryFormat) {
  const std::string soffice = peer::FindTool("soffice");
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed";
  peer::TempDir dir;
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    auto engine = format.make(format.rowShift).first;
    PrepareSheetEngine(*engine);
    const std::string base = std::string("lo-") + format.name;
    Prepare(*engine, dir.File(base));
    RunPages(*engine, 1, [&](Integer) { DrawKnownPage(*engine); });
    const peer::ToolResult result =
        peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to",
                       "csv", "--outdir", dir.File("lo"), dir.File(base + "." + format.extension)});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Grid grid = ParseCsv(peer::ReadWholeFile(dir.File("lo/" + base + ".csv")));
    const int r = format.rowShift;
    ASSERT_EQ(grid.count({r + 1, 0}), 1u) << peer::ReadWholeFile(dir.File("lo/" + base + ".csv"));
    EXPECT_EQ(grid.at({r + 1, 0}), "Apples");
    EXPECT_EQ(platform::StrToFloat(grid.at({r + 1, 2})), 12.5);
    EXPECT_EQ(grid.at({r + 2, 4}), "say \"hi\"");
    EXPECT_EQ(platform::StrToFloat(grid.at({r + 4, 2})), -19.5);
  }
}

}  // namespace
}  // namespace ox_test
