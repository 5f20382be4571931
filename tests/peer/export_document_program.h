// Where the build put bench/app's export_document and print_document, which some peer checks run
// as a user would; empty when they are not built (the benchmarks are off).
#pragma once

#include <string>

#include "tests/support/source_paths.h"

namespace peer {

inline const std::string& ExportDocumentProgram() { return zt::source_paths::ExportDocument(); }
// bench/app's print_document likewise.
inline const std::string& PrintDocumentProgram() { return zt::source_paths::PrintDocument(); }

}  // namespace peer
