// Writes the demo's sample document: make_sample <path of app/Nimbara.ztf>.
#include <iostream>
#include <string>
#include <vector>

#include "tools/make_sample/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zt::sample::RunMakeSample(args, std::cout, std::cerr);
}
