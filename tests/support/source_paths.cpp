/*
 * Turns path macros from the build into strings: the folder getters all derive from SourceDir, and
 * the program getters each wrap one macro.
 */
#include "tests/support/source_paths.h"

// The build defines each program's path where it builds the program.
#ifndef ZT_UEMF_CHECK
#define ZT_UEMF_CHECK ""
#endif
#ifndef ZT_LIBEMF_GEN
#define ZT_LIBEMF_GEN ""
#endif
#ifndef ZT_TEST_EXPORT_PDF
#define ZT_TEST_EXPORT_PDF ""
#endif
#ifndef ZT_EXPORT_DOCUMENT
#define ZT_EXPORT_DOCUMENT ""
#endif
#ifndef ZT_PRINT_DOCUMENT
#define ZT_PRINT_DOCUMENT ""
#endif

namespace zt::source_paths {

const std::string& SourceDir() {
  // ZT_SOURCE_DIR has no fallback above, so a build that leaves it out stops here instead of
  // yielding paths such as "/tests/data".
  static const std::string dir = ZT_SOURCE_DIR;
  return dir;
}

const std::string& TestDataDir() {
  // Built on the first call, which builds the root first, so static initializers elsewhere may
  // call this in any order.
  static const std::string dir = SourceDir() + "/tests/data";
  return dir;
}

const std::string& PeerSourceDir() {
  static const std::string dir = SourceDir() + "/tests/peer";
  return dir;
}

// Returned by value, so a c_str() taken from the temporary dangles after the statement, unlike
// with the getters returning references.
std::string SampleDocument() { return SourceDir() + "/app/Nimbara.ztf"; }

const std::string& UemfCheck() {
  static const std::string program = ZT_UEMF_CHECK;
  return program;
}

const std::string& LibemfGen() {
  static const std::string program = ZT_LIBEMF_GEN;
  return program;
}

const std::string& TestExportPdf() {
  static const std::string program = ZT_TEST_EXPORT_PDF;
  return program;
}

const std::string& ExportDocument() {
  static const std::string program = ZT_EXPORT_DOCUMENT;
  return program;
}

const std::string& PrintDocument() {
  // With the "" fallback this still succeeds, so callers must test empty() before running the
  // program.
  static const std::string program = ZT_PRINT_DOCUMENT;
  return program;
}

}  // namespace zt::source_paths
