// The command-line programs read a native-format file cut short as the demo does: what was read
// is exported or printed, exit 0, and standard error says that only part of the file was read.
#include <gtest/gtest.h>

#include <string>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace ox_test {
namespace {

TEST(ZtfReadInPartPeer, TheSampleCutShortGivesItsFirstPageAndTellsTheUser) {
  const std::string sample = peer::ReadWholeFile(zt::source_paths::SampleDocument());
  ASSERT_GT(sample.size(), 50000u);
  struct Program {
    const char* name;
    const std::string& path;
    const char* kept;
  };
  for (const Program& program : {Program{"export_document", peer::ExportDocumentProgram(), "exported"},
                                 Program{"print_document", peer::PrintDocumentProgram(), "printed"}}) {
    ASSERT_FALSE(program.path.empty()) << "the benchmark programs are not built here (ZT_BUILD_BENCH)";
    SCOPED_TRACE(program.name);
    peer::TempDir dir;
    const std::string whole = dir.File("whole.ztf"), cut = dir.File("cut.ztf");
    peer::WriteWholeFile(whole, sample);
    peer::WriteWholeFile(cut, sample.substr(0, 50000));
    const peer::ToolResult wholeRun = peer::RunTool({program.path, whole, dir.File("whole.pdf")});
    ASSERT_EQ(wholeRun.exitCode, 0) << wholeRun.errors;
    EXPECT_EQ(wholeRun.errors.find("could be read"), std::string::npos) << wholeRun.errors;
    const peer::ToolResult cutRun = peer::RunTool({program.path, cut, dir.File("cut.pdf")});
    ASSERT_EQ(cutRun.exitCode, 0) << cutRun.errors;
    EXPECT_NE(cutRun.errors.find("warning: the file ends early or is damaged: what could be read is " +
                                 std::string(program.kept) + ": " + cut + "\n"),
              std::string::npos)
        << cutRun.errors;
    // The first page as the whole sample gives it, and fewer pages.
    EXPECT_EQ(peer::PageText(dir.File("cut.pdf"), 1), peer::PageText(dir.File("whole.pdf"), 1));
    EXPECT_LT(peer::PdfPages(dir.File("cut.pdf")), peer::PdfPages(dir.File("whole.pdf")));
  }
}

}  // namespace
}  // namespace ox_test
