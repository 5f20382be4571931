// An RTF table whose rows drift: row i has two cells whose right edges lie at 1000 + i and
// 3000 + 2i twips, so that every row brings cell boundaries of its own and the table's grid
// gains columns (up to the reader's widest grid) with the rows, nearly every slot covered by a
// merged cell. `bench/app/make_long_rtf.py --drifting-rows N` writes the same document for
// export_document.
#pragma once

#include <string>

namespace bench_document {

inline std::string DriftingRowsDocument(int rows) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n";
  for (int i = 0; i < rows; ++i)
    rtf += "\\trowd\\cellx" + std::to_string(1000 + i) + "\\cellx" + std::to_string(3000 + 2 * i) +
           "\\pard\\intbl a\\cell b\\cell\\row\n";
  return rtf + "\\pard\\par}\n";
}

}  // namespace bench_document
