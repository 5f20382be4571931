// Writes the demo's sample document: make_sample <path of app/Nimbara.ztf>.
#include <cstdio>

#include "tools/make_sample/sample_document.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample <output.ztf>\n");
    return 2;
  }
  if (!zt::sample::WriteSampleDocument(argv[1])) {
    std::fprintf(stderr, "make_sample: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
