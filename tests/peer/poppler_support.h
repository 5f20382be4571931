// The poppler tools on a printed PDF: a tool's output (failing the test when it does not run),
// the page count, the text of one page, its words with their boxes and one page rendered.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <regex>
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

// Page `page` rendered by pdftoppm at `dpi`, through the file `out`.png.
inline std::unique_ptr<platform::TPngImage> RenderPage(const std::string& pdf, int page, int dpi, const std::string& out) {
  const std::string p = std::to_string(page);
  Tool({"/usr/bin/pdftoppm", "-r", std::to_string(dpi), "-f", p, "-l", p, "-png", "-singlefile", pdf, out});
  auto png = std::make_unique<platform::TPngImage>();
  platform::TFileStream stream(out + ".png", platform::fmOpenRead);
  png->LoadFromStream(stream);
  return png;
}

}  // namespace peer
