// The command-line programs read an RTF file that ends early (groups still open, or the file cut
// short) as the demo does: what was read is exported or printed, exit 0, and standard error says
// the file ends early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

struct EarlyEndCase {
  const char* name;
  std::string rtf;
  std::vector<const char*> words;  // the PDF's text holds them, in this order
};

// The unfinished last paragraph is kept too, also where the file is cut inside a control word.
const EarlyEndCase kCases[] = {
    {"last brace missing", "{\\rtf1\\ansi Hello {\\b bold}\\par world", {"Hello", "bold", "world"}},
    {"cut in a paragraph",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0 First paragraph.\\par\\pard Second para",
     {"First paragraph.", "Second para"}},
    {"cut in a nested group",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Kept text.\\par\\pard {\\i italic\\par {\\b deep",
     {"Kept text.", "italic", "deep"}},
    {"cut in a control word", "{\\rtf1\\ansi Hello {\\b bold}\\par wor\\pa", {"Hello", "bold", "wor"}},
    {"cut in a hex escape", "{\\rtf1\\ansi Hello\\par caf\\'e9 \\'9", {"Hello", "caf\xC3\xA9"}},
    {"cut after a backslash", "{\\rtf1\\ansi Hello\\par {\\b bo}ld{\\", {"Hello", "bold"}},
};

struct Program {
  const char* name;
  const std::string& path;
  const char* kept;
};

std::vector<Program> Programs() {
  return {{"export_document", peer::ExportDocumentProgram(), "exported"},
          {"print_document", peer::PrintDocumentProgram(), "printed"}};
}

TEST(RtfEndingEarlyPeer, WhatWasReadIsKeptAndTheUserIsTold) {
  for (const Program& program : Programs()) {
    ASSERT_FALSE(program.path.empty()) << "the benchmark programs are not built here (ZT_BUILD_BENCH)";
    for (const EarlyEndCase& c : kCases) {
      SCOPED_TRACE(std::string(program.name) + ": " + c.name);
      peer::TempDir dir;
      const std::string input = dir.File("early.rtf"), output = dir.File("early.pdf");
      peer::WriteWholeFile(input, c.rtf);
      const peer::ToolResult run = peer::RunTool({program.path, input, output});
      ASSERT_TRUE(run.started);
      EXPECT_EQ(run.exitCode, 0) << run.errors;
      EXPECT_NE(run.errors.find("warning: the file ends early: what could be read is " + std::string(program.kept) +
                                ": " + input + "\n"),
                std::string::npos)
          << run.errors;
      ASSERT_EQ(peer::PdfPages(output), 1);
      const std::string text = peer::PageText(output, 1);
      std::size_t at = 0;
      for (const char* word : c.words) {
        at = text.find(word, at);
        ASSERT_NE(at, std::string::npos) << "no '" << word << "' in order in:\n" << text;
      }
    }
  }
}

// A whole file says nothing of an early end.
TEST(RtfEndingEarlyPeer, AWholeFileSaysNothingOfAnEarlyEnd) {
  for (const Program& program : Programs()) {
    ASSERT_FALSE(program.path.empty()) << "the benchmark programs are not built here (ZT_BUILD_BENCH)";
    SCOPED_TRACE(program.name);
    peer::TempDir dir;
    peer::WriteWholeFile(dir.File("whole.rtf"), "{\\rtf1\\ansi Hello {\\b bold}\\par world}");
    const peer::ToolResult whole = peer::RunTool({program.path, dir.File("whole.rtf"), dir.File("whole.pdf")});
    EXPECT_EQ(whole.exitCode, 0) << whole.errors;
    EXPECT_EQ(whole.errors.find("ends early"), std::string::npos) << whole.errors;
    EXPECT_NE(peer::PageText(dir.File("whole.pdf"), 1).find("world"), std::string::npos);
  }
}

}  // namespace
}  // namespace ox_test
