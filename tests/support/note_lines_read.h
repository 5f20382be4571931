// Pages that show a document's notes, read line by line: every line of every note must be shown
// once, in order, inside the text area, below the page's own text and over no other line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zt_test {

// The lines of a document in the orders they must be read: its text, its footnotes (each
// followed by those of its own text), its endnotes (those in the texts of notes where their marks
// stand) and the footnotes of its endnotes.
struct TNoteLines {
  std::vector<std::string> body, footnotes, endnotes, endnoteFootnotes;
};

// A line of text a page shows, one line high, and its top.
struct TShownLine {
  std::string text;
  int top = 0;
};

// The text area of the pages (tops and bottoms in the pages' units) and the height of a line.
struct TTextArea {
  int top = 0, bottom = 0, lineHeight = 0;
};

// Adds what a page shows of `read` to `seen`, top to bottom, expecting each note line inside the
// area and below the page's text lines, and no line over another.
inline void ReadPage(std::vector<TShownLine> lines, const TNoteLines& read, const TTextArea& area, TNoteLines& seen) {
  const auto holds = [](const std::vector<std::string>& of, const std::string& line) {
    return std::find(of.begin(), of.end(), line) != of.end();
  };
  std::stable_sort(lines.begin(), lines.end(), [](const TShownLine& a, const TShownLine& b) { return a.top < b.top; });
  int bodyBottom = area.top, notesTop = area.bottom, lastTop = -area.lineHeight;
  for (const TShownLine& line : lines) {
    std::vector<std::string>* into = nullptr;
    for (auto [of, to] : {std::pair{&read.footnotes, &seen.footnotes}, std::pair{&read.endnotes, &seen.endnotes},
                          std::pair{&read.endnoteFootnotes, &seen.endnoteFootnotes}})
      if (holds(*of, line.text)) into = to;
    if (into) {
      into->push_back(line.text);
      notesTop = std::min(notesTop, line.top);
      EXPECT_GE(line.top, area.top) << line.text;
      EXPECT_LE(line.top + area.lineHeight, area.bottom) << line.text;
    } else if (holds(read.body, line.text)) {
      seen.body.push_back(line.text);
      bodyBottom = std::max(bodyBottom, line.top + area.lineHeight);
    } else {
      continue;
    }
    EXPECT_GE(line.top, lastTop + area.lineHeight) << line.text << " lies over the line above it";
    lastTop = line.top;
  }
  EXPECT_LE(bodyBottom, notesTop);
}

// Every line was read once, in its order.
inline void ExpectAllRead(const TNoteLines& seen, const TNoteLines& read) {
  EXPECT_EQ(seen.body, read.body);
  EXPECT_EQ(seen.footnotes, read.footnotes);
  EXPECT_EQ(seen.endnotes, read.endnotes);
  EXPECT_EQ(seen.endnoteFootnotes, read.endnoteFootnotes);
}

}  // namespace zt_test
