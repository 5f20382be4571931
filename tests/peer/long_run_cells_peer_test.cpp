// A line of one font longer than a label holds loses nothing in the sheet formats whose labels
// are bounded: export_document writes a 600-character line of one run to XLS (255 bytes a label),
// WK1 (239 after the alignment prefix) and WB1 (250), gnumeric's ssconvert reads each back as
// CSV, and the line's cells, left to right along one row, give back every character of it,
// each cell within its format's room. With blanks in the line a cell ends after a blank, so no
// word is parted; XLS trims a label's blanks, so the blank a cell was cut after goes between
// it and the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace long_run_cells_peer {
namespace {

struct TLine {
  const char* name;
  std::string rtf;   // the line's RTF
  std::string text;  // what it reads (UTF-8)
  bool blanks;       // cells end after a blank
};

// `unit` repeated to 600 characters, in RTF and as text; "\xE9" is e acute.
TLine Repeated(const char* name, const std::string& unit, bool blanks) {
  TLine line{name, "", "", blanks};
  for (std::size_t characters = 0; characters < 600; characters += unit.size()) {
    for (const char c : unit) {
      line.rtf += c == '\xE9' ? std::string("\\'e9") : std::string(1, c);
      line.text += c == '\xE9' ? std::string("\xC3\xA9") : std::string(1, c);
    }
  }
  while (!line.text.empty() && line.text.back() == ' ') line.text.pop_back(), line.rtf.pop_back();
  return line;
}

const TLine kLines[] = {
    Repeated("WithBlanks", "Wordy w ", true),
    Repeated("WithoutBlank", "x", false),
    Repeated("Accented", "Caf\xE9 lait ", true),
};

struct TFormat {
  const char* extension;
  std::size_t room;                // bytes of a label's text
  platform::Cardinal codePage;     // its code page in the C locale
};

const TFormat kFormats[] = {{"xls", 255, 1252}, {"wk1", 239, 850}, {"wb1", 250, 1252}};

struct TCase {
  const TLine* line;
  const TFormat* format;
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.line->name << " to " << c.format->extension; }

std::vector<TCase> Cases() {
  std::vector<TCase> cases;
  for (const TLine& line : kLines)
    for (const TFormat& format : kFormats) cases.push_back({&line, &format});
  return cases;
}

// The cells of gnumeric's CSV that hold more than blanks: "row column text" a line.
constexpr const char* kCells =
    "import sys, csv\n"
    "for r, row in enumerate(csv.reader(open(sys.argv[1], encoding='utf-8', newline=''))):\n"
    "  for c, text in enumerate(row):\n"
    "    if text.strip(): print(r, c, text)\n";

struct TCell {
  int row = 0, column = 0;
  std::string text;
};

std::vector<TCell> Cells(const std::string& listing) {
  std::vector<TCell> cells;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    TCell cell;
    std::istringstream fields(line);
    fields >> cell.row >> cell.column;
    fields.get();
    std::getline(fields, cell.text);
    cells.push_back(cell);
  }
  return cells;
}

class LongRunCellsPeer : public ::testing::TestWithParam<TCase> {};

TEST_P(LongRunCellsPeer, EveryCharacterIsInACellWithinTheLabelRoom) {
  const TCase& c = GetParam();
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::FindTool("ssconvert").empty()) << "ssconvert is missing; scripts/setup_tests installs gnumeric";
  peer::TempDir dir;
  // A page 22 inches wide and 4-point type: the line is one line of the page.
  peer::WriteWholeFile(dir.File("line.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}"
                                             "\\paperw31680\\margl360\\margr360\\f0\\fs8 " +
                                                 c.line->rtf + "\\par}");
  const std::string sheet = dir.File(std::string("line.") + c.format->extension);
  const peer::ToolResult run =
      peer::RunTool({"env", "LC_ALL=C", peer::ExportDocumentProgram(), dir.File("line.rtf"), sheet});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(std::filesystem::exists(sheet)) << run.errors;
  const peer::ToolResult convert = peer::RunTool({"ssconvert", sheet, dir.File("line.csv")});
  ASSERT_EQ(convert.exitCode, 0) << convert.errors;
  // The line's row is the first; the page number's, far below it, is not the line's.
  std::vector<TCell> cells = Cells(peer::Python(kCells, dir.File("line.csv")));
  ASSERT_FALSE(cells.empty());
  const int row = cells.front().row;
  std::erase_if(cells, [row](const TCell& cell) { return cell.row != row; });
  ASSERT_GE(cells.size(), 3u) << peer::ReadWholeFile(dir.File("line.csv"));

  std::string read;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const TCell& cell = cells[i];
    SCOPED_TRACE("cell " + std::to_string(cell.row) + "," + std::to_string(cell.column) + ": " + cell.text);
    std::string bytes;
    platform::WideToMultiByte(c.format->codePage, platform::UTF8ToUTF16(cell.text), bytes);
    EXPECT_LE(bytes.size(), c.format->room);
    if (i > 0) {
      EXPECT_GT(cell.column, cells[i - 1].column);
      if (read.back() != ' ' && read.size() < c.line->text.size() && c.line->text[read.size()] == ' ') read += ' ';
      if (c.line->blanks) {
        EXPECT_EQ(read.back(), ' ') << "a word parted";
      }
    }
    read += cell.text;
  }
  EXPECT_EQ(read, c.line->text);
}

std::string CaseName(const ::testing::TestParamInfo<TCase>& info) {
  return std::string(info.param.line->name) + "_" + info.param.format->extension;
}

INSTANTIATE_TEST_SUITE_P(BoundedLabels, LongRunCellsPeer, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace long_run_cells_peer
