// Our own RTF reader over a written file (apart from the tests that hold the viewer, whose
// headers name the reader's error codes too).
#pragma once

#include <string>

namespace ox_test {

// The reader's error code for the file: 0 when it reads the whole file without error.
int RTFReadBackError(const std::string& fileName);

}  // namespace ox_test
