// Where the build put bench/app's export_document and print_document, which some peer checks run
// as a user would; empty when they are not built (the benchmarks are off).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace peer {

inline const std::string& ExportDocumentProgram() { return zt::source_paths::ExportDocument(); }
// bench/app's print_document likewise.
inline const std::string& PrintDocumentProgram() { return zt::source_paths::PrintDocument(); }

// The two ways a user turns a document into PDF: the demo's Export Report and printing from the
// page-layout editor.
struct TPdfProgram {
  const char* name;
  const std::string& (*path)();
};
inline const TPdfProgram kPdfPrograms[] = {{"export_document", ExportDocumentProgram},
                                           {"print_document", PrintDocumentProgram}};

// Whether both are built; a test fails naming each that is not.
inline bool PdfProgramsBuilt() {
  bool built = true;
  for (const TPdfProgram& program : kPdfPrograms)
    if (program.path().empty()) {
      ADD_FAILURE() << program.name << " is not built (the benchmarks are off)";
      built = false;
    }
  return built;
}

// `program` run on the RTF file `input`: the PDF it wrote in `dir`, named after the program;
// empty, and the test failed, when the run fails.
inline std::string PdfOf(const TPdfProgram& program, const std::string& input, const TempDir& dir) {
  const std::string pdf = dir.File(std::string(program.name) + ".pdf");
  const ToolResult run = RunTool({program.path(), input, pdf});
  EXPECT_EQ(run.exitCode, 0) << program.name << ": " << run.errors;
  return run.exitCode == 0 ? pdf : std::string();
}

// export_document in the C locale on `rtf` (written as doc.rtf in `dir`) through the save
// filter's `filter`th engine into out.`extension`: the files it wrote, in name order (a file a
// page for some engines). A run that fails fails the test.
inline std::vector<std::string> ExportedFiles(const std::string& rtf, const TempDir& dir, int filter,
                                              const std::string& extension) {
  WriteWholeFile(dir.File("doc.rtf"), rtf);
  const ToolResult run = RunTool({"env", "LC_ALL=C", ExportDocumentProgram(), "--filter", std::to_string(filter),
                                  dir.File("doc.rtf"), dir.File("out." + extension)});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> files;
  for (const std::string& name : dir.Files())
    if (name.starts_with("out") && std::filesystem::path(name).extension() == "." + extension)
      files.push_back(dir.File(name));
  return files;
}

}  // namespace peer
