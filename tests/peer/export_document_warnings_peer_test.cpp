// export_document tells its user what the engine had to leave out of the pages: Greek letters
// that the plain-text engine's code page (1252) lacks are written as "?", and it says so.
#include <gtest/gtest.h>

#include <string>

#include "tests/peer/export_document_program.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

TEST(ExportDocumentWarningsPeer, TheUserIsToldWhatWasLeftOut) {
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("greek.rtf"), "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\pard\\f0 Greek "
                                              "\\u922?\\u945?\\u955?\\u951? end.\\par}");
  const peer::ToolResult run = peer::RunTool({peer::ExportDocumentProgram(), dir.File("greek.rtf"), dir.File("greek.txt")});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(peer::ReadWholeFile(dir.File("greek.txt")).find("Greek ???? end."), std::string::npos);
  EXPECT_NE(run.errors.find("warning: 4 characters that code page 1252 lacks were written as \"?\"\n"), std::string::npos)
      << run.errors;
}

}  // namespace
}  // namespace ox_test
