// Native dialogs of the GTK back end (the file, font and colour choosers and message boxes
// live in gtk_dialogs.cpp as TGtkBackend members); the pattern translation is kept apart for
// tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// GTK glob patterns for the ";"-separated masks of a filter string, matching names as the
// model's MatchesFileMasks does: ASCII letters without case ("*.txt" gives "*.[tT][xX][tT]"),
// "*.*" every name; GTK's special characters are escaped. Empty masks are left out.
std::vector<std::string> GlobPatternsOfMasks(std::string_view masks);

}  // namespace platform
