// The right-to-left document of the export checks and what a reader must show of it: the lines
// and words of a rendered page (reading_order.py) and where each sentence's full stop stands.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/python_script.h"
#include "tests/support/source_paths.h"

namespace peer {

// "שלום עולם 2024." and "مرحبا 123 بكم." in right-to-left, right-aligned paragraphs, then
// "Left to right." in a left-to-right one; Arial at 16 points.
inline const std::string kRightToLeftDocument =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs32\n"
    "\\pard\\rtlpar\\qr \\u1513?\\u1500?\\u1493?\\u1501? \\u1506?\\u1493?\\u1500?\\u1501? 2024.\\par\n"
    "\\pard\\rtlpar\\qr \\u1605?\\u1585?\\u1581?\\u1576?\\u1575? 123 \\u1576?\\u1603?\\u1605?.\\par\n"
    "\\pard Left to right.\\par}\n";

// One line of text of a page picture: its rows and columns of ink, the height of its leftmost
// and rightmost glyph over the line's height (a full stop is low) and its number of words.
struct TInkLine {
  int top = 0, bottom = 0, left = 0, right = 0;
  double first = 0, last = 0;
  int words = 0;
};

inline std::vector<TInkLine> InkLines(const std::string& image) {
  const ToolResult r = RunTool({kPython, zt::source_paths::PeerSourceDir() + "/reading_order.py", "lines", image});
  EXPECT_TRUE(r.started) << "python3 is missing; scripts/setup_tests installs it with python3-pil";
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  std::vector<TInkLine> lines;
  std::istringstream in(r.output);
  for (TInkLine l; in >> l.top >> l.bottom >> l.left >> l.right >> l.first >> l.last >> l.words;) lines.push_back(l);
  return lines;
}

// The left column of each word of each line of text of a page picture, top to bottom.
inline std::vector<std::vector<int>> InkWordStarts(const std::string& image) {
  const ToolResult r = RunTool({kPython, zt::source_paths::PeerSourceDir() + "/reading_order.py", "words", image});
  EXPECT_TRUE(r.started) << "python3 is missing; scripts/setup_tests installs it with python3-pil";
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  std::vector<std::vector<int>> lines;
  std::istringstream in(r.output);
  for (std::string text; std::getline(in, text);) {
    std::istringstream line(text);
    int top = 0, bottom = 0;
    line >> top >> bottom;
    std::vector<int> starts;
    for (int x; line >> x;) starts.push_back(x);
    lines.push_back(starts);
  }
  return lines;
}

// The first three lines of `image` are the document's sentences, in reading order.
inline void ExpectReadingOrder(const std::string& image, const std::string& what) {
  SCOPED_TRACE(what);
  const std::vector<TInkLine> lines = InkLines(image);
  ASSERT_GE(lines.size(), 3u) << image;
  for (int i = 0; i < 2; ++i) {
    EXPECT_LT(lines[i].first, 0.35) << "line " << i << ": the full stop is not at the left end";
    EXPECT_GT(lines[i].last, 0.5) << "line " << i;
  }
  EXPECT_GT(lines[2].first, 0.5);
  EXPECT_LT(lines[2].last, 0.35) << "the left-to-right sentence's full stop is not at its right end";
  // Right-aligned sentences end further right than the left-aligned one begins.
  EXPECT_GT(lines[0].left, lines[2].left);
  EXPECT_GT(lines[1].left, lines[2].left);
}

}  // namespace peer
