// One paragraph of many words cycling through twenty ordinary ones ("alpha beta gamma ..."), a
// space between them, in Arial, ending with the word ZZLASTWORD: whether a long paragraph is
// laid out to its end shows in every word found once, in order, and the last one there. The
// words stand in one run, or each in a run of its own (many items in one paragraph).
#pragma once

#include <string>
#include <vector>

namespace zt_test {

struct TLongParagraph {
  std::string rtf;
  std::vector<std::string> words;  // in order, ZZLASTWORD last
};

// `count` cycling words and ZZLASTWORD in Arial of halfPoints / 2 points, in one run or (`runs`)
// each in a run of its own, the runs taking turns plain, bold, italic and red; `pageSetup` (RTF
// control words such as "\\paperw12240") stands before the text.
inline TLongParagraph LongParagraphRtf(int count, int halfPoints, const std::string& pageSetup, bool runs) {
  static const char* const kWords[] = {"alpha", "beta", "gamma",   "delta", "epsilon", "zeta",  "eta",
                                       "theta", "iota", "kappa",   "lambda", "mu",     "nu",    "xi",
                                       "omicron", "pi", "rho",     "sigma", "tau",     "upsilon"};
  static const char* const kRuns[] = {"{", "{\\b ", "{\\i ", "{\\cf1 "};
  TLongParagraph p;
  p.words.reserve(static_cast<std::size_t>(count) + 1);
  p.rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}" +
          std::string(runs ? "{\\colortbl;\\red192\\green0\\blue0;}" : "") + pageSetup + "\\f0\\fs" +
          std::to_string(halfPoints);
  p.rtf.reserve(p.rtf.size() + static_cast<std::size_t>(count) * (runs ? 14 : 6) + 20);
  for (int w = 0; w < count; ++w) {
    p.words.emplace_back(kWords[w % 20]);
    p.rtf += runs ? kRuns[w % 4] : "";
    p.rtf += ' ';
    p.rtf += p.words.back();
    p.rtf += runs ? "}" : "";
  }
  p.words.emplace_back("ZZLASTWORD");
  p.rtf += " ZZLASTWORD\\par}";
  return p;
}

inline TLongParagraph LongParagraphRtf(int count, int halfPoints, const std::string& pageSetup = {}) {
  return LongParagraphRtf(count, halfPoints, pageSetup, false);
}

inline TLongParagraph LongParagraphOfRunsRtf(int count, int halfPoints) {
  return LongParagraphRtf(count, halfPoints, {}, true);
}

}  // namespace zt_test
