// Where the build put bench/app's export_document, which some peer checks run as a user would;
// empty when it is not built (the benchmarks are off).
#pragma once

namespace peer {

constexpr const char* kExportDocumentProgram =
#ifdef ZT_EXPORT_DOCUMENT
    ZT_EXPORT_DOCUMENT;
#else
    "";
#endif

}  // namespace peer
