// The rich-edit control of the rich-text export: a hidden viewer holding formatted text that
// draws a range of its characters into a rectangle of a page canvas, as much as fits, and
// answers the first character it did not draw (what the page-formatting message of a
// rich-edit control does). Positions count the viewer's linear characters (viewer/
// linear_positions.h) from 0.
//
// What holds:
// - The text is laid out at the rectangle's width, in whole lines: a range ends before the
//   first line that does not fit, and the next range starts with that line, so consecutive
//   ranges draw every line once. A table counts one line per row (rows a cell spans stay
//   together), so a table longer than the rectangle goes on row by row. A line taller than the
//   rectangle is drawn alone (clipped at the rectangle's foot by the reader), so every call
//   draws something while text is left.
// - The layout is kept between calls at the same width until ReleaseFormatting.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine_types.h"
#include "foundation/styles/zt_style.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "viewer/viewer.h"

namespace ox {

class ToxRichEdit {
 public:
  ToxRichEdit();
  ~ToxRichEdit();
  ToxRichEdit(const ToxRichEdit&) = delete;
  ToxRichEdit& operator=(const ToxRichEdit&) = delete;

  // Rich text (RTF) in place of what the control holds: from a file (EFOpenError when it is
  // missing or unreadable) or from the whole stream, whatever its position (EReadError).
  void LoadFromFile(const std::string& FileName);
  void LoadFromStream(platform::TStream& Stream);

  // Characters of the whole text.
  Integer TextLength();
  TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(TColor value);

  // Draws the lines from the one holding character CpMin up to character CpMax (-1: the end)
  // that fit RectTwips (twips of the canvas at the screen's resolution) onto Canvas; the first
  // character not drawn, or the range's end when everything fitted.
  Integer FormatRange(platform::TCanvas& Canvas, const platform::TRect& RectTwips, Integer CpMin, Integer CpMax);
  // Forgets the layout kept between calls.
  void ReleaseFormatting();

  zt::TCustomZentrova& Viewer() { return *viewer_; }

 private:
  struct Line {
    Integer Start, Top, Bottom;  // first character; pixels of the laid-out text
    // A group of table rows: the table's item and its rows First..Last; -1 for text.
    Integer TableItemNo = -1, FirstRow = -1, LastRow = -1;
  };
  void LayOut(Integer Width, Integer Height);
  // One line per group of rows of the table that drawing item DrawItemNo shows; TableStart is
  // the linear position of the table's break.
  bool AddTableRows(Integer DrawItemNo, Integer TableStart);
  // Paints lines [First, Last) with the first one's top at PaintTop of the canvas, the text
  // lines strictly inside their band and each table group with its rows alone.
  void PaintLines(platform::TCanvas& Canvas, std::size_t First, std::size_t Last, Integer Left, Integer Width,
                  Integer PaintTop, bool Oversized);

  zt::TZTStyle style_;
  std::unique_ptr<zt::TZentrova> viewer_;
  std::vector<Line> lines_;
  Integer layoutWidth_ = -1;
  TColor backgroundColor_ = platform::clWhite;
};

}  // namespace ox
