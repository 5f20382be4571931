// Characters beyond U+FFFF and surrogates without their partner, exported by export_document and
// read back by outside programs: xmllint and Chromium take the picture a symbol font shows beyond
// the Basic Multilingual Plane (Wingdings' glasses) from the HTML and XHTML pages
// as one character, as they take the same character typed; and a surrogate without its partner
// reaches every engine that writes text as the replacement character U+FFFD, or, where the text
// is in an 8-bit code page, as "?" that the engine's warning counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/peer/chromium.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

const std::string kGlasses = "\xF0\x9F\x91\x93";     // U+1F453
const std::string kReplacement = "\xEF\xBF\xBD";    // U+FFFD

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// Runs export_document on the RTF with the save filter's engine `filter`; its messages.
std::string Export(const std::string& rtf, int filter, const std::string& output, const peer::TempDir& dir) {
  const std::string program = peer::ExportDocumentProgram();
  EXPECT_FALSE(program.empty()) << "export_document is not built here (the benchmarks are off: ZT_BUILD_BENCH)";
  if (program.empty()) return {};
  peer::WriteWholeFile(dir.File("document.rtf"), rtf);
  const peer::ToolResult run =
      peer::RunTool({program, "--filter", std::to_string(filter), dir.File("document.rtf"), dir.File(output)});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  return run.errors;
}

void ExpectTools(const std::vector<const char*>& tools) {
  for (const char* tool : tools) EXPECT_FALSE(peer::FindTool(tool).empty()) << tool << " is missing; scripts/setup_tests installs it";
}

// ---- a character beyond U+FFFF in the HTML and XHTML pages ----

// Wingdings' code 0x24, and the character it shows typed in Arial.
const std::string kGlassesTwice =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Wingdings;}}\\f0\\fs24 "
    "Drawn {\\f1\\'24} typed \\u-10179?\\u-9133? end\\par}";

struct THtmlPage {
  const char* name;
  int filter;
  bool xhtml;
};

class HtmlPagesPeer : public ::testing::TestWithParam<THtmlPage> {};

TEST_P(HtmlPagesPeer, ACharacterBeyondTheBasicPlaneIsOneReference) {
  const THtmlPage& page = GetParam();
  ExpectTools({"xmllint"});
  peer::TempDir dir;
  Export(kGlassesTwice, page.filter, "page.htm", dir);
  const std::string file = dir.File("page.htm");
  const std::string bytes = peer::ReadWholeFile(file);
  // As a reference, or in UTF-8 where the page is.
  EXPECT_EQ(Count(bytes, "&#128083;") + Count(bytes, kGlasses), 2) << bytes;
  EXPECT_EQ(bytes.find("&#55357;"), std::string::npos) << "a surrogate as a reference: " << bytes;

  const peer::ToolResult lint =
      page.xhtml ? peer::RunTool({"xmllint", "--noout", "--dtdvalid", kXhtmlDtd, file})
                 : peer::RunTool({"xmllint", "--html", "--noout", file});
  EXPECT_EQ(lint.exitCode, 0) << lint.errors;
  EXPECT_EQ(lint.errors, "");
  const std::string text =
      page.xhtml ? XPath(file, "//*[local-name()='body']//text()", false) : XPath(file, "//body//text()", true);
  EXPECT_EQ(Count(text, kGlasses), 2) << text;
  EXPECT_EQ(Count(text, kReplacement), 0) << text;

  const std::optional<std::string> dom = peer::ChromiumDom(file, dir);
  ASSERT_TRUE(dom.has_value());
  EXPECT_EQ(Count(*dom, kGlasses), 2) << *dom;
  EXPECT_EQ(Count(*dom, kReplacement), 0) << *dom;
}

INSTANTIATE_TEST_SUITE_P(BothEngines, HtmlPagesPeer,
                         ::testing::Values(THtmlPage{"HTML", 3, false}, THtmlPage{"XHTML", 4, true}),
                         [](const ::testing::TestParamInfo<THtmlPage>& info) { return info.param.name; });

// ---- a surrogate without its partner in every engine that writes text ----

const std::string kLoneSurrogate =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Lone A\\u-10240?B here\\par}";

// The text an outside program reads from the output written as `file` in `dir`.
using TReader = std::function<std::string(const std::string& file, const peer::TempDir& dir)>;

std::string Output(const std::vector<std::string>& args) {
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_EQ(r.exitCode, 0) << args[0] << ": " << r.errors;
  return r.output;
}

std::string ReadPdf(const std::string& file, const peer::TempDir&) { return Output({"pdftotext", file, "-"}); }
// The pages are positioned frames, which LibreOffice lays out but leaves out of its text export:
// its PDF of the document is read.
std::string ReadRtf(const std::string& file, const peer::TempDir& dir) {
  Output({peer::FindTool("soffice"), "--headless", "--norestore", "-env:UserInstallation=file://" + dir.File("profile"),
          "--convert-to", "pdf", "--outdir", dir.File("office"), file});
  return Output({"pdftotext", dir.File("office/" + std::filesystem::path(file).stem().string() + ".pdf"), "-"});
}
std::string ReadHtml(const std::string& file, const peer::TempDir&) {
  return XPath(file, "//body//text()", true);
}
std::string ReadXhtml(const std::string& file, const peer::TempDir&) {
  Output({"xmllint", "--noout", "--dtdvalid", kXhtmlDtd, file});
  return XPath(file, "//*[local-name()='body']//text()", false);
}
// A file a page: "page.svg" is written as "page1.svg".
std::string ReadSvg(const std::string& file, const peer::TempDir& dir) {
  const std::string first = dir.File("page1.svg");
  Output({"xmllint", "--noout", first});
  return XPath(first, "//*[local-name()='text']//text()", false);
}
std::string ReadCodePageText(const std::string& file, const peer::TempDir&) {
  return Output({"iconv", "-f", "CP1252", "-t", "UTF-8", file});
}
std::string ReadSheet(const std::string& file, const peer::TempDir& dir) {
  const std::string csv = dir.File("sheet.csv");
  Output({"ssconvert", file, csv});
  return peer::ReadWholeFile(csv);
}

struct TTextEngine {
  const char* name;
  int filter;  // its place in the save filter, from 1
  const char* extension;
  std::vector<const char*> tools;
  TReader read;
  bool eightBit;  // its text is in an 8-bit code page
};

void PrintTo(const TTextEngine& engine, std::ostream* os) { *os << engine.name; }

class LoneSurrogatePeer : public ::testing::TestWithParam<TTextEngine> {};

TEST_P(LoneSurrogatePeer, IsTheReplacementCharacter) {
  const TTextEngine& engine = GetParam();
  ExpectTools(engine.tools);
  peer::TempDir dir;
  const std::string file = dir.File(std::string("page.") + engine.extension);
  const std::string messages = Export(kLoneSurrogate, engine.filter, std::string("page.") + engine.extension, dir);
  const std::string text = engine.read(file, dir);
  if (engine.eightBit) {
    EXPECT_NE(text.find("A?B"), std::string::npos) << text;
    EXPECT_NE(messages.find("warning: 1 character that code page "), std::string::npos) << messages;
  } else {
    EXPECT_NE(text.find("A" + kReplacement + "B"), std::string::npos) << text;
  }
}

const TTextEngine kTextEngines[] = {
    {"PDF", 1, "pdf", {"pdftotext"}, ReadPdf, false},
    {"RTF", 2, "rtf", {"soffice", "pdftotext"}, ReadRtf, false},
    {"HTML", 3, "htm", {"xmllint"}, ReadHtml, false},
    {"XHTML", 4, "htm", {"xmllint"}, ReadXhtml, false},
    {"SVG", 5, "svg", {"xmllint"}, ReadSvg, false},
    {"Text", 6, "txt", {"iconv"}, ReadCodePageText, true},
    {"XLS", 7, "xls", {"ssconvert"}, ReadSheet, true},
    {"DIF", 8, "dif", {"ssconvert"}, ReadSheet, true},
    {"WB1", 9, "wb1", {"ssconvert"}, ReadSheet, true},
    {"WK1", 10, "wk1", {"ssconvert"}, ReadSheet, true},
    {"SLK", 11, "slk", {"ssconvert"}, ReadSheet, true},
};

INSTANTIATE_TEST_SUITE_P(EveryTextEngine, LoneSurrogatePeer, ::testing::ValuesIn(kTextEngines),
                         [](const ::testing::TestParamInfo<TTextEngine>& info) { return info.param.name; });

// ---- characters beyond U+FFFF in the engines of an 8-bit code page ----

// One such character, then five and two Chinese ones: eight the code pages lack.
const std::string kEmoji =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 S1 emoji \\u-10179?\\u-8704? end\\par "
    "S2 \\u-10179?\\u-8704?\\u-10179?\\u-8703?\\u-10179?\\u-8702?\\u-10179?\\u-8701?\\u-10179?\\u-8700? "
    "\\u20013?\\u25991? end\\par}";

class EightBitAstralPeer : public ::testing::TestWithParam<TTextEngine> {};

// Each is one "?" (no "??" that would shift a text grid by a column), and the warning counts
// the "?" the file holds.
TEST_P(EightBitAstralPeer, EachCharacterIsOneQuestionMarkAndCounted) {
  const TTextEngine& engine = GetParam();
  ExpectTools(engine.tools);
  peer::TempDir dir;
  const std::string file = dir.File(std::string("page.") + engine.extension);
  const std::string messages = Export(kEmoji, engine.filter, std::string("page.") + engine.extension, dir);
  const std::string text = engine.read(file, dir);
  EXPECT_NE(text.find("S1 emoji ? end"), std::string::npos) << text;
  EXPECT_NE(text.find("S2 ????? ?? end"), std::string::npos) << text;
  EXPECT_EQ(Count(text, "?"), 8) << text;
  EXPECT_NE(messages.find("warning: 8 characters that code page "), std::string::npos) << messages;
}

std::vector<TTextEngine> EightBitEngines() {
  std::vector<TTextEngine> engines;
  for (const TTextEngine& engine : kTextEngines)
    if (engine.eightBit) engines.push_back(engine);
  return engines;
}

INSTANTIATE_TEST_SUITE_P(EveryEightBitEngine, EightBitAstralPeer, ::testing::ValuesIn(EightBitEngines()),
                         [](const ::testing::TestParamInfo<TTextEngine>& info) { return info.param.name; });

}  // namespace
}  // namespace ox_test
