// The poppler tools on a printed PDF: a tool's output (failing the test when it does not run),
// the page count, the text of one page, its words with their boxes, one page rendered and the
// fonts pdffonts lists.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "tests/peer/tool_runner.h"

namespace peer {

inline std::string Tool(const std::vector<std::string>& args) {
  const ToolResult r = RunTool(args);
  EXPECT_TRUE(r.started) << args[0] << " did not run; scripts/setup installs poppler-utils";
  EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
  return r.output;
}

inline int PdfPages(const std::string& pdf) {
  std::smatch m;
  const std::string info = Tool({"/usr/bin/pdfinfo", pdf});
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

inline std::string PageText(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  return Tool({"/usr/bin/pdftotext", "-f", p, "-l", p, "-layout", pdf, "-"});
}

// A word of pdftotext -bbox with its box in points.
struct TBoxedWord {
  std::string text;
  double xMin, yMin, xMax, yMax;
};

// Whether two words' boxes overlap more than glyphs of neighbouring lines touch (a third of the
// lower word's height across, half a point along).
inline bool WordsOverlap(const TBoxedWord& a, const TBoxedWord& b) {
  const double x = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
  const double y = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
  return x > 0.5 && y > 0.3 * std::min(a.yMax - a.yMin, b.yMax - b.yMin);
}

// The words of pdftotext -bbox output, in its order.
inline std::vector<TBoxedWord> BoxedWords(const std::string& bbox) {
  std::vector<TBoxedWord> words;
  const std::regex word(R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it) {
    const std::smatch& w = *it;
    words.push_back({w[5], std::stod(w[1]), std::stod(w[2]), std::stod(w[3]), std::stod(w[4])});
  }
  return words;
}

inline std::vector<TBoxedWord> PageWords(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  return BoxedWords(Tool({"/usr/bin/pdftotext", "-f", p, "-l", p, "-bbox", pdf, "-"}));
}

// The words of every page of a PDF, page 1 first.
inline std::vector<std::vector<TBoxedWord>> AllPageWords(const std::string& pdf) {
  std::vector<std::vector<TBoxedWord>> pages;
  for (int p = 1, count = PdfPages(pdf); p <= count; ++p) pages.push_back(PageWords(pdf, p));
  return pages;
}

// Where a word is among the pages' words: its last page (0: nowhere) and box there, and on how
// many pages it is.
struct TFoundWord {
  int page = 0, count = 0;
  TBoxedWord box{};
};

inline TFoundWord FindWord(const std::vector<std::vector<TBoxedWord>>& pages, const std::string& word) {
  TFoundWord found;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const TBoxedWord& w : pages[p])
      if (w.text == word) {
        found = {static_cast<int>(p) + 1, found.count + 1, w};
        break;
      }
  return found;
}

// The height of a page in points, as pdfinfo gives its size; -1 when it does not.
inline double PageHeightPoints(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  std::smatch m;
  const std::string info = Tool({"/usr/bin/pdfinfo", "-f", p, "-l", p, pdf});
  return std::regex_search(info, m, std::regex("Page\\s+" + p + " size:\\s+[\\d.]+ x ([\\d.]+) pts")) ? std::stod(m[1])
                                                                                               : -1;
}

// Page `page` rendered by pdftoppm at `dpi`, through the file `out`.png.
inline std::unique_ptr<platform::TPngImage> RenderPage(const std::string& pdf, int page, int dpi, const std::string& out) {
  const std::string p = std::to_string(page);
  Tool({"/usr/bin/pdftoppm", "-r", std::to_string(dpi), "-f", p, "-l", p, "-png", "-singlefile", pdf, out});
  auto png = std::make_unique<platform::TPngImage>();
  platform::TFileStream stream(out + ".png", platform::fmOpenRead);
  png->LoadFromStream(stream);
  return png;
}

// A row of pdffonts: the font's type (one or more words) and whether it is embedded.
struct TPdfFontRow {
  std::string type;
  bool embedded = false;
};

// pdffonts' rows by font name, the name without a subset tag.
inline std::map<std::string, TPdfFontRow> PdfFontRows(const std::string& pdf) {
  std::map<std::string, TPdfFontRow> fonts;
  std::istringstream in(Tool({"/usr/bin/pdffonts", pdf}));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);  // the heading and its rule
  while (std::getline(in, line)) {
    if (line.size() < 37) continue;
    std::string name = line.substr(0, line.find(' '));
    if (name.size() > 7 && name[6] == '+') name = name.substr(7);
    // Columns: name, type (one or more words), encoding, emb, sub, uni, object, generation.
    std::istringstream columns(line.substr(37));
    std::vector<std::string> words;
    for (std::string w; columns >> w;) words.push_back(w);
    if (words.size() < 7) continue;
    std::string type;
    for (std::size_t i = 0; i + 6 < words.size(); ++i) type += (type.empty() ? "" : " ") + words[i];
    fonts[name] = {type, words[words.size() - 5] == "yes"};
  }
  return fonts;
}

}  // namespace peer
