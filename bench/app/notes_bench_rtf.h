// Documents of footnotes for the benchmarks, in Times 12 pt on A4 with notes in 10 pt, their words
// cycling through twenty ordinary ones: one footnote of many words in 30 paragraphs after a line of
// text, or paragraphs of some 700 words (about a page each) each ending with a footnote.
#pragma once

#include <string>

namespace bench_program {

inline const char* NoteWord(int i) {
  static const char* const kWords[] = {"alpha", "beta", "gamma",   "delta", "epsilon", "zeta",  "eta",
                                       "theta", "iota", "kappa",   "lambda", "mu",     "nu",    "xi",
                                       "omicron", "pi", "rho",     "sigma", "tau",     "upsilon"};
  return kWords[i % 20];
}

inline std::string NotesRtfHead() {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\paperw11906\\paperh16838\\f0\\fs24 ";
}

// A line of text whose footnote holds `words` words in 30 paragraphs.
inline std::string LongNoteRtf(int words) {
  std::string rtf = NotesRtfHead() + "Text with a long note{\\super\\chftn}{\\footnote\\pard\\fs20{\\super\\chftn}";
  rtf.reserve(rtf.size() + static_cast<std::size_t>(words) * 7 + 200);
  const int paragraphs = 30, perParagraph = words / paragraphs;
  for (int p = 0, w = 0; p < paragraphs; ++p) {
    if (p > 0) rtf += "\\par";
    for (int i = 0; i < perParagraph; ++i, ++w) {
      rtf += ' ';
      rtf += NoteWord(w);
    }
  }
  return rtf + "}\\par}";
}

// `paragraphs` paragraphs of 700 words, each with a footnote of `noteWords` words at its end.
inline std::string ParagraphsWithNotesRtf(int paragraphs, int noteWords) {
  std::string rtf = NotesRtfHead();
  for (int p = 0; p < paragraphs; ++p) {
    rtf += "Paragraph " + std::to_string(p);
    for (int i = 0; i < 700; ++i) {
      rtf += ' ';
      rtf += NoteWord(p + i);
    }
    rtf += "{\\super\\chftn}{\\footnote\\pard\\fs20{\\super\\chftn}";
    for (int i = 0; i < noteWords; ++i) {
      rtf += ' ';
      rtf += NoteWord(p + 3 * i);
    }
    rtf += "}\\par ";
  }
  return rtf + "}";
}

}  // namespace bench_program
