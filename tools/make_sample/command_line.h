// The command line of make_sample: one output file, or --help. Anything else that looks like
// an option is refused, so that a mistyped option never becomes the name of the written file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zt::sample {

inline constexpr const char* kMakeSampleUsage =
    "usage: make_sample [--] <output.ztf>\n"
    "Writes the demo's sample document (app/Nimbara.ztf) to <output.ztf>.\n"
    "  -h, --help  show this text and exit\n"
    "  --          end of options: the next argument is the file, even when it starts with '-'\n";

// Runs make_sample with the arguments after the program name: 0 when the file (or the help
// text, on out) was written, 1 when the file could not be written, 2 for a wrong command line
// (the reason and the usage on err).
int RunMakeSample(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zt::sample
