// Words whose formatting changes inside them stay whole in the engines that lay text out on a
// grid: export_document writes a line of such words to TXT, XLS, DIF, WB1, WK1 and SYLK, and the
// outside reader (the text itself, gnumeric's CSV of the sheets) finds each word in one piece.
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
  const char* body;  // RTF after the font table, Times New Roman 12 pt
  std::vector<std::string> found;    // words the reader must find whole
  std::vector<std::string> missing;  // words it must not find
};

const TInput kInputs[] = {
    {"StyledInitials",
     "{\\b W}hen the {\\i e}xample ends, the {\\ul under}lined part too.",
     {"When", "example", "underlined", "part"},
     {"W", "hen", "e", "xample", "under", "lined"}},
    // The soft hyphen breaks the line after "schiff"; the page draws its hyphen there.
    {"SoftHyphenAfterRuns",
     "\\ri6300 Die Donau{\\b dampf}{\\i schiff}\\-fahrt ging.",
     {"Die", "Donaudampfschiff-", "fahrt"},
     {"Donau", "dampf", "schiff", "schiff-", "-"}},
    // Lines ending in "12345-" and "67890-".
    {"HyphenAfterDigits", "\\ri7600 12345\\-67890\\-12345", {"12345-", "67890-", "12345"}, {"-12345", "-67890"}},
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

class WordRunsExportPeer : public ::testing::TestWithParam<TCase> {};

TEST_P(WordRunsExportPeer, TheReaderFindsEachWordWhole) {
  const TCase& c = GetParam();
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::FindTool("ssconvert").empty()) << "ssconvert is missing; scripts/setup_tests installs gnumeric";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("words.rtf"),
                       std::string("{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24 ") + c.input->body +
                           "\\par}");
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
}

std::string CaseName(const ::testing::TestParamInfo<TCase>& info) {
  return std::string(info.param.input->name) + "_" + info.param.extension;
}

INSTANTIATE_TEST_SUITE_P(GridEngines, WordRunsExportPeer, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace word_runs_export_peer
