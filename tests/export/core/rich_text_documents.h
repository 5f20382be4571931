// Shared by the rich-text export tests (unit and peer): small RTF documents of numbered words,
// so that a reader can check every word arrives once and in order.
#pragma once

#include <string>
#include <vector>

namespace ox_test {

// Paragraphs of eight numbered words each (12-point Courier New); `words` gets them in order.
inline std::string RichText(int paragraphs, std::vector<std::string>& words) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs24 ";
  for (int p = 0; p < paragraphs; ++p) {
    for (int w = 0; w < 8; ++w) {
      words.push_back("w" + std::to_string(10000 + p * 8 + w));
      rtf += words.back() + (w < 7 ? " " : "");
    }
    rtf += "\\par\n";
  }
  return rtf + "}";
}

// A table of two columns, each cell one numbered word, then a paragraph "after".
inline std::string RichTable(int rows, std::vector<std::string>& words) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs24 ";
  for (int r = 0; r < rows; ++r) {
    rtf += "\\trowd\\cellx1500\\cellx3000 ";
    for (int c = 0; c < 2; ++c) {
      words.push_back("t" + std::to_string(10000 + r * 2 + c));
      rtf += "\\intbl " + words.back() + "\\cell ";
    }
    rtf += "\\row\n";
  }
  words.push_back("after");
  return rtf + "\\pard after\\par}";
}

}  // namespace ox_test
