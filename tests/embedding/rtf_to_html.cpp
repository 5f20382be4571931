// Reads an RTF file and saves it as HTML: rtf_to_html <in.rtf> <out.html>. The program an
// embedding project builds to show the libraries are usable from its own CMake build.
#include <cstdio>
#include <string>

#include "interchange/document_interchange.h"
#include "interchange/rtf/rtf_import.h"
#include "model/standalone_document.h"
#include "platform/rtl/types.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rtf_to_html <in.rtf> <out.html>\n");
    return 2;
  }
  zt::InstallDocumentInterchange();
  zt::TZTStandaloneDocument doc;
  zt::TZTRTFReaderProperties settings;
  settings.SetTextStyleMode(zt::ztrsAddIfNeeded);
  settings.SetParaStyleMode(zt::ztrsAddIfNeeded);
  if (settings.ReadFromFile(argv[1], doc) != zt::rtf_ec_OK) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  platform::Integer pictures = 0;
  if (!doc.SaveHTML(argv[2], u"Converted document", "picture", 0, platform::clNone, pictures, 0, 0, 0, 0, nullptr)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
