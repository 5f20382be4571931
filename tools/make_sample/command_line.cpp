/*
 * Sorts the arguments into options and file names, insists on one non-empty name, and only then
 * has the document written, so a wrong command line or a request for help writes no file.
 */
#include "tools/make_sample/command_line.h"

#include "tools/make_sample/sample_document.h"

namespace zt::sample {

int RunMakeSample(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // An empty argument is caught before arg[0] is read and counts as a name, so it is later
    // refused as empty, not as missing.
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      out << kMakeSampleUsage;
      return 0;
    } else {
      err << "make_sample: unknown option '" << arg << "'\n" << kMakeSampleUsage;
      return 2;
    }
  }
  const char* wrong = files.empty()      ? "no output file"
                      : files.size() > 1  ? "one output file only"
                      : files[0].empty() ? "empty output file name"
                                         : nullptr;
  if (wrong) {
    err << "make_sample: " << wrong << "\n" << kMakeSampleUsage;
    return 2;
  }
  if (!WriteSampleDocument(files[0])) {
    err << "make_sample: cannot write " << files[0] << "\n";
    return 1;
  }
  return 0;
}

}  // namespace zt::sample
