#pragma once
// Where the checkout the tests and benchmarks were configured from keeps its files. The paths
// are compiled into one small library rather than into every test source, so that a second
// checkout's build shares the compiler cache for everything else.
#include <string>

namespace zt::source_paths {

// The checkout's root folder.
const std::string& SourceDir();
// tests/data of the checkout.
const std::string& TestDataDir();
// tests/peer of the checkout (the peer checks' scripts and programs).
const std::string& PeerSourceDir();
// The sample document app/Nimbara.ztf.
std::string SampleDocument();
// Programs the build made for the peer checks; each empty where it was not built.
const std::string& UemfCheck();      // libuemf's record checks (tests/peer/uemf_check.c)
const std::string& LibemfGen();      // metafiles written through libEMF (tests/peer/libemf_gen.cpp)
const std::string& TestExportPdf();  // the PDF writer's unit tests
const std::string& ExportDocument(); // bench/app's export_document
const std::string& PrintDocument();  // bench/app's print_document

}  // namespace zt::source_paths
