// Runs that touch on a line stay one string in the engines that lay text out on a grid, whether
// the format changes inside a word or between words: export_document writes such lines to TXT,
// XLS, DIF, WB1, WK1 and SYLK, and the outside reader (the text itself, gnumeric's CSV of the
// sheets) finds each word in one piece and each line in one cell or one stretch of the text.
// Tabbed columns and table cells stay apart, and a line longer than a cell of the format holds
// takes several cells without losing a character.
// A hyphen the page draws where a line breaks inside a number is no minus sign: "12345-" stays
// that text. gnumeric reads a DIF string value as typed input (a number when it looks like one),
// so the DIF file of that case is read by LibreOffice, which keeps string values as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/tool_runner.h"

namespace word_runs_export_peer {
namespace {

struct TInput {
  const char* name;
  std::string body;  // RTF after the font table, Times New Roman 12 pt
  std::vector<std::string> found;    // words the reader must find whole
  std::vector<std::string> missing;  // words it must not find
  std::vector<std::string> whole;    // texts it must find as one cell (in TXT, within a line)
  std::vector<std::string> apart;    // texts it must not find anywhere
  std::size_t mostCells = 0;         // when not 0, the most cells a row of a sheet may hold
};

// A line of 85 words on a page 22 inches wide, more than any format's cell holds, and another
// of 35; every third word begins with a bold run.
TInput LongLines() {
  TInput input{"LongLines", "\\paperw31680\\margl360\\margr360\\fs12 ", {}, {}, {}, {}, 4};
  for (int i = 0; i < 120; ++i) {
    const std::string number = std::to_string(100 + i);
    input.body += i % 3 == 0 ? "{\\b W" + number + "}ord " : "w" + number + " ";
    input.found.push_back(i % 3 == 0 ? "W" + number + "ord" : "w" + number);
  }
  return input;
}

const TInput kInputs[] = {
    {"StyledInitials",
     "{\\b W}hen the {\\i e}xample ends, the {\\ul under}lined part too.",
     {"When", "example", "underlined", "part"},
     {"W", "hen", "e", "xample", "under", "lined"},
     {"When the example ends, the underlined part too."}},
    // The soft hyphen breaks the line after "schiff"; the page draws its hyphen there.
    {"SoftHyphenAfterRuns",
     "\\ri6300 Die Donau{\\b dampf}{\\i schiff}\\-fahrt ging.",
     {"Die", "Donaudampfschiff-", "fahrt"},
     {"Donau", "dampf", "schiff", "schiff-", "-"},
     {"Die Donaudampfschiff-", "fahrt ging."}},
    {"SoftHyphensInStyledRuns",
     "\\ri6300 Die {\\b Donau}\\-dampf\\-{\\i schiff}\\-fahrts\\-gesellschaft ging.",
     {"Die", "Donaudampfschiff-", "fahrtsgesellschaft"},
     {"Donau", "dampf", "schiff", "schiff-", "-"},
     {"Die Donaudampfschiff-", "fahrtsgesellschaft ging."}},
    // Lines ending in "12345-" and "67890-".
    {"HyphenAfterDigits", "\\ri7600 12345\\-67890\\-12345", {"12345-", "67890-", "12345"}, {"-12345", "-67890"}},
    {"TabbedColumns",
     "Name\\tab {\\b Value} and\\tab 12{\\i 3}",
     {"Name", "Value", "and", "123"},
     {"12", "3"},
     {"Name", "Value and", "123"},
     {"Name Value", "and 12", "and 123"}},
    {"TableCells",
     "\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl Alpha {\\b one}\\cell\\pard\\intbl {\\i Beta} two\\cell\\row\\pard ",
     {"Alpha", "one", "Beta", "two"},
     {},
     {"Alpha one", "Beta two"},
     {"one Beta", "oneBeta"}},
    LongLines(),
};

const char* const kEngines[] = {"txt", "xls", "dif", "wb1", "wk1", "slk"};

struct TCase {
  const TInput* input;
  std::string extension;
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.input->name << " to " << c.extension; }

std::vector<TCase> Cases() {
  std::vector<TCase> cases;
  for (const TInput& input : kInputs)
    for (const char* extension : kEngines) cases.push_back({&input, extension});
  return cases;
}

// The words of the reader's text: what blanks, and in CSV commas and quotes, separate.
std::vector<std::string> Words(const std::string& text, bool csv) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text + " ") {
    const bool apart = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || (csv && (c == ',' || c == '"'));
    if (!apart) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// The rows of a CSV text, each a list of its fields without quotes.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        rows.back().back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\n') {
      rows.emplace_back(1);
    } else if (c != '\r') {
      rows.back().back() += c;
    }
  }
  return rows;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class WordRunsExportPeer : public ::testing::TestWithParam<TCase> {};

TEST_P(WordRunsExportPeer, TheReaderFindsEachWordWhole) {
  const TCase& c = GetParam();
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::FindTool("ssconvert").empty()) << "ssconvert is missing; scripts/setup_tests installs gnumeric";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("words.rtf"),
                       "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24 " + c.input->body + "\\par}");
  const std::string output = dir.File("words." + c.extension);
  const peer::ToolResult run =
      peer::RunTool({"env", "LC_ALL=C", peer::ExportDocumentProgram(), dir.File("words.rtf"), output});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(std::filesystem::exists(output)) << run.errors;

  std::string read;
  bool csv = true;
  if (c.extension == "txt") {
    read = peer::ReadWholeFile(output);
    csv = false;
  } else if (c.extension == "dif" && std::string(c.input->name) == "HyphenAfterDigits") {
    const std::string converted = peer::LibreOfficeConvert(output, "csv", dir);
    ASSERT_FALSE(converted.empty());
    read = peer::ReadWholeFile(converted);
  } else {
    const peer::ToolResult convert = peer::RunTool({"ssconvert", output, dir.File("words.csv")});
    ASSERT_EQ(convert.exitCode, 0) << convert.errors;
    read = peer::ReadWholeFile(dir.File("words.csv"));
  }
  const std::vector<std::string> words = Words(read, csv);
  const auto has = [&](const std::string& word) { return std::find(words.begin(), words.end(), word) != words.end(); };
  for (const std::string& word : c.input->found) EXPECT_TRUE(has(word)) << "no \"" << word << "\" in:\n" << read;
  for (const std::string& word : c.input->missing) EXPECT_FALSE(has(word)) << "\"" << word << "\" in:\n" << read;
  for (const std::string& text : c.input->apart) EXPECT_EQ(read.find(text), std::string::npos) << text << " in:\n" << read;
  if (!csv) {
    for (const std::string& text : c.input->whole) EXPECT_NE(read.find(text), std::string::npos) << text << " in:\n" << read;
    return;
  }
  const std::vector<std::vector<std::string>> rows = CsvRows(read);
  for (const std::string& text : c.input->whole) {
    bool cell = false;
    for (const auto& row : rows)
      for (const std::string& field : row) cell = cell || Trimmed(field) == text;
    EXPECT_TRUE(cell) << "no cell \"" << text << "\" in:\n" << read;
  }
  if (c.input->mostCells == 0) return;
  for (const auto& row : rows) {
    const auto cells = std::count_if(row.begin(), row.end(), [](const std::string& field) { return !Trimmed(field).empty(); });
    EXPECT_LE(static_cast<std::size_t>(cells), c.input->mostCells) << "a row of " << cells << " cells in:\n" << read;
  }
}

std::string CaseName(const ::testing::TestParamInfo<TCase>& info) {
  return std::string(info.param.input->name) + "_" + info.param.extension;
}

INSTANTIATE_TEST_SUITE_P(GridEngines, WordRunsExportPeer, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace word_runs_export_peer
