// Where the build put bench/app's export_document, which some peer checks run as a user would;
// empty when it is not built (the benchmarks are off).
#pragma once

#include <string>

#include "tests/support/source_paths.h"

namespace peer {

inline const std::string& ExportDocumentProgram() { return zt::source_paths::ExportDocument(); }

}  // namespace peer
