// A run in another font between the words of a line keeps its place between them in every
// sheet format: export_document writes the line to XLS, SYLK, DIF, WK1 and WB1, xlrd reads the
// workbook and gnumeric the other files. A Symbol-font run (Greek, a bullet) or a larger size
// stands higher on the line than its neighbours' text, so it reaches the sheet before the word
// on its left. A Symbol run keeps a cell of its own, between the words' cells; a larger size of
// the words' font touches them and is one string with them, the line one cell.
// What a Symbol run means is written in the file's code page: the ANSI code page of the
// C locale, Windows-1252, has the bullet but no Greek (Windows-1253 of a Greek locale has it), a
// WK1 label's code page 850 has neither, and what a code page lacks is "?" with a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace sheet_line_runs_peer {
namespace {

// One line of Arial: a word, the run, a word.
struct TLine {
  const char* name;
  const char* before;
  const char* run;  // RTF
  const char* after;
  bool joins;  // the run and the words are one cell
};

constexpr const char* kRtfHead = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}\\f0 ";
const TLine kGreek{"SymbolGreek", "Greek", "{\\f1 abg}", "end", false};
const TLine kBullet{"SymbolBullet", "bullet", "{\\f1 \\'b7}", "item", false};
const TLine kLarger{"LargerSize", "Greek", "{\\fs28 big}", "end", true};

constexpr const char* kGreekLetters = "\xCE\xB1\xCE\xB2\xCE\xB3";
constexpr const char* kBulletCharacter = "\xE2\x80\xA2";
// The bullet's byte in Windows-1252, 0x95, as gnumeric reads SYLK, DIF and WB1 text (Latin-1).
constexpr const char* kBulletByteAsLatin1 = "\xC2\x95";

constexpr const char* kNoWarning = "";
constexpr const char* kGreekIn1252 = "warning: 3 characters that code page 1252 lacks were written as \"?\": "
                                     "U+03B1 \"\u03B1\", U+03B2 \"\u03B2\", U+03B3 \"\u03B3\" on page 1\n";
constexpr const char* kGreekIn850 = "warning: 3 characters that code page 850 lacks were written as \"?\": "
                                    "U+03B1 \"\u03B1\", U+03B2 \"\u03B2\", U+03B3 \"\u03B3\" on page 1\n";
constexpr const char* kBulletIn850 =
    "warning: 1 character that code page 850 lacks was written as \"?\": U+2022 \"\u2022\" on page 1\n";

struct TCase {
  const TLine* line;
  const char* extension;
  const char* locale;   // LANG of the run
  const char* run;      // the run's cell as the reader gives it
  const char* warning;  // the code-page warning export_document prints, if any
};

const TCase kCases[] = {
    {&kGreek, "xls", "C", "???", kGreekIn1252},
    {&kGreek, "slk", "C", "???", kGreekIn1252},
    {&kGreek, "dif", "C", "???", kGreekIn1252},
    {&kGreek, "wk1", "C", "???", kGreekIn850},
    {&kGreek, "wb1", "C", "???", kGreekIn1252},
    {&kGreek, "xls", "el_GR.UTF-8", kGreekLetters, kNoWarning},  // Windows-1253 has them
    {&kBullet, "xls", "C", kBulletCharacter, kNoWarning},
    {&kBullet, "slk", "C", kBulletByteAsLatin1, kNoWarning},
    {&kBullet, "dif", "C", kBulletByteAsLatin1, kNoWarning},
    {&kBullet, "wk1", "C", "?", kBulletIn850},
    {&kBullet, "wb1", "C", kBulletByteAsLatin1, kNoWarning},
    {&kLarger, "xls", "C", "big", kNoWarning},
    {&kLarger, "slk", "C", "big", kNoWarning},
    {&kLarger, "dif", "C", "big", kNoWarning},
    {&kLarger, "wk1", "C", "big", kNoWarning},
    {&kLarger, "wb1", "C", "big", kNoWarning},
};

void PrintTo(const TCase& c, std::ostream* os) {
  *os << c.line->name << " to " << c.extension << " under " << c.locale;
}

// The cells of the row whose first cell starts with the text given, left to right, as
// "column:text" with the columns counted from that cell's (the binary formats keep a label's
// blanks: trimmed).
// The reader gets the workbook itself, or gnumeric's CSV of the other formats.
constexpr const char* kLineCells =
    "import sys, csv\n"
    "path, first = sys.argv[1], sys.argv[2]\n"
    "if path.endswith('.xls'):\n"
    "  import xlrd\n"
    "  s = xlrd.open_workbook(path).sheet_by_index(0)\n"
    "  rows = [[str(s.cell_value(r, c)) for c in range(s.ncols)] for r in range(s.nrows)]\n"
    "else:\n"
    "  rows = list(csv.reader(open(path, encoding='utf-8', newline='')))\n"
    "for row in rows:\n"
    "  cells = [(c, t.strip()) for c, t in enumerate(row) if t.strip()]\n"
    "  if cells and cells[0][1].startswith(first):\n"
    "    print(' '.join('%d:%s' % (c - cells[0][0], t) for c, t in cells), end='')\n"
    "    break\n";

class SheetLineRunsPeer : public ::testing::TestWithParam<TCase> {};

TEST_P(SheetLineRunsPeer, TheRunKeepsItsCellBetweenTheWords) {
  const TCase& c = GetParam();
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::FindTool("ssconvert").empty()) << "ssconvert is missing; scripts/setup_tests installs gnumeric";
  ASSERT_EQ(peer::RunTool({peer::kPython, "-c", "import xlrd"}).exitCode, 0)
      << "python3-xlrd is missing; scripts/setup_tests installs it";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("line.rtf"),
                       std::string(kRtfHead) + c.line->before + " " + c.line->run + " " + c.line->after + "\\par}");
  const std::string sheet = dir.File(std::string("line.") + c.extension);
  const peer::ToolResult run = peer::RunTool({"env", "-u", "LC_ALL", "-u", "LC_CTYPE", std::string("LANG=") + c.locale,
                                              peer::ExportDocumentProgram(), dir.File("line.rtf"), sheet});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(std::filesystem::exists(sheet)) << run.errors;
  std::string read = sheet;
  if (std::string(c.extension) != "xls") {
    read = dir.File("line.csv");
    const peer::ToolResult csv = peer::RunTool({"ssconvert", sheet, read});
    ASSERT_EQ(csv.exitCode, 0) << csv.errors;
  }
  const peer::ToolResult cells = peer::RunTool({peer::kPython, "-c", kLineCells, read, c.line->before});
  ASSERT_EQ(cells.exitCode, 0) << cells.errors;
  const std::string line = c.line->joins ? std::string("0:") + c.line->before + " " + c.run + " " + c.line->after
                                         : std::string("0:") + c.line->before + " 1:" + c.run + " 2:" + c.line->after;
  EXPECT_EQ(cells.output, line);
  if (*c.warning)
    EXPECT_TRUE(run.errors.find(c.warning) != std::string::npos) << "no '" << c.warning << "' in:\n" << run.errors;
  else
    EXPECT_TRUE(run.errors.find(" lacks ") == std::string::npos) << run.errors;
}

std::string CaseName(const ::testing::TestParamInfo<TCase>& info) {
  std::string locale = info.param.locale;
  locale = locale.substr(0, locale.find('.'));
  return std::string(info.param.line->name) + "_" + info.param.extension + "_" + (locale == "C" ? "CLocale" : locale);
}

INSTANTIATE_TEST_SUITE_P(EverySheetFormat, SheetLineRunsPeer, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace sheet_line_runs_peer
