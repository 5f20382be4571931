// The plain-text engine: every text item of a page is placed on a character grid whose cell is
// the size of "W" in DefaultFont (the item's X gives its column, its Y its line), and the lines
// are written in the system's ANSI code page (characters it lacks become "?"), each followed by
// CR LF, into one file for the whole document, one file per page, or the caller's stream. In
// separator mode the items of each grid row become one line of fields joined by Separator, a
// field holding the separator, a double quote or a line break quoted as CSV quotes it.
// Only text is handled (capabilities [ckText]).
//
// What holds:
// - A page takes RowsPerPage x (blank lines + 1) grid lines (none are added in ContinuousMode;
//   text above the page's top or on a last row that rounds past the grid adds lines), then its
//   end lines: in one file a row of "-" (PageEndLines, grid mode), and a form feed
//   (InsertPageBreaks). Rows count from the page's own first line, so no page reaches into
//   another's lines.
// - An item is written unless it starts at or beyond the page's right or bottom edge, or more
//   than a page above its top (then it is not on the page and adds nothing). Text above the
//   page's top (lines cut by its upper edge) gets lines of its own before the page's first
//   row, in order; a column left of the page's edge counts as column 0.
// - Grid mode loses no text: an item covers blanks and identical characters only, and moves
//   right along its line past the characters of earlier items it would cover.
// - The runs of a word (its format changing inside it) arrive joined into one item
//   (word_runs.h), so that the word takes one stretch of columns.
// - Grid mode keeps words apart as the page does: an item follows the character before it
//   directly only when the two touch on the page (runs of one word); otherwise a blank stays
//   between them.
// - Text raised or lowered within a line (superscripts, subscripts) stays on the line's row
//   when its top falls into the row above or below.
// - Output files are named FileName (one file) or FileName + page number (one file per page),
//   offered to OnNeedFileName, + "." + OutputExtension, and listed in OutputFileNames.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/core/engine/document_engine.h"

namespace ox {

// The number of blank lines after every grid row: 0 to 5 in this order.
enum ToxTextLineSpacing { lsActual, lsOneBlank, lsTwoBlank, lsThreeBlank, lsFourBlank, lsFiveBlank };

Integer BlankLines(ToxTextLineSpacing Spacing);

class ToxTextEngine : public ToxCustomDocumentEngine {
 public:
  explicit ToxTextEngine(platform::TComponent* AOwner = nullptr);
  ~ToxTextEngine() override;

  // "," at creation.
  char16_t Separator() const { return separator_; }
  void SetSeparator(char16_t value) { separator_ = value; }
  // Sorts text items into rows before rendering; True also sets LineSpacing to lsActual.
  bool UseSeparator() const { return useSeparator_; }
  void SetUseSeparator(bool value);
  bool PageEndLines() const { return pageEndLines_; }
  void SetPageEndLines(bool value) { pageEndLines_ = value; }
  bool SingleFile() const { return singleFile_; }
  void SetSingleFile(bool value) { singleFile_ = value; }
  bool InsertPageBreaks() const { return insertPageBreaks_; }
  void SetInsertPageBreaks(bool value) { insertPageBreaks_ = value; }
  // Below 0: columns are not scaled and fields get no spaces; otherwise columns are scaled by
  // ColumnSpacing + 1 and each field is followed by that many spaces.
  Integer ColumnSpacing() const { return columnSpacing_; }
  void SetColumnSpacing(Integer value) { columnSpacing_ = value; }
  ToxTextLineSpacing LineSpacing() const { return lineSpacing_; }
  // Stays lsActual while UseSeparator is True.
  void SetLineSpacing(ToxTextLineSpacing value);
  // No padding of pages: a page's lines follow the previous page's directly.
  bool ContinuousMode() const { return continuousMode_; }
  void SetContinuousMode(bool value) { continuousMode_ = value; }

 protected:
  void StartDocument() override;
  void FinishDocument() override;
  void StartPage() override;
  void FinishPage() override;
  void RenderTextItem(ToxTextItem& Item) override;
  // Shows the engine's own setup dialog (ToxTextEngineDlg).
  platform::TModalResult ExecuteSetupDialog() override;

 private:
  // A field of the row being collected in separator mode: its text and the item's X.
  using Field = std::pair<UnicodeString, double>;

  // Opens the output of the document (one file) or of the current page.
  void OpenOutput();
  // Writes the collected lines, each followed by CR LF, and closes the output.
  void WriteOutput();
  // Separator mode: the collected fields become one line (an empty one when there are none).
  void FlushRow();
  // The current page's lines begin at lineCount: no text above it yet, no row collected.
  void StartPageLines(std::int64_t lineCount);
  // The grid row of text from top to bottom (page pixels) whose top lies in cellRow: a
  // neighbouring row when the text shares more than half its height with that row's text and
  // not with its own row's; the row's span then takes the text in.
  std::int64_t RowOfText(std::int64_t cellRow, double top, double bottom);
  // The number of grid rows and columns of the current page.
  Integer RowsPerPage() const;
  Integer ColumnsPerPage() const;
  // The grid lines one page row takes.
  Integer RowHeightInLines() const { return BlankLines(lineSpacing_) + 1; }
  // Line 0 of the item as it is written: cut to its clip width, variables replaced (not in a
  // document's own text, from played metafiles), through the ANSI code page and without a
  // final CR LF.
  UnicodeString ItemText(ToxTextItem& Item);

  double xFactor_ = 1.0;  // width of a grid cell in screen pixels
  char16_t separator_ = u',';
  bool useSeparator_ = false;
  bool pageEndLines_ = true;
  bool singleFile_ = true;
  bool insertPageBreaks_ = true;
  Integer columnSpacing_ = 1;
  ToxTextLineSpacing lineSpacing_ = lsActual;
  bool continuousMode_ = false;

  // The open output: the file the engine owns, or the caller's stream.
  std::unique_ptr<platform::TFileStream> textFile_;
  platform::TStream* textStream_ = nullptr;
  bool outputOpen_ = false;
  std::vector<UnicodeString> textLines_;
  std::vector<Field> textTemp_;
  static constexpr std::int64_t kNoRow = INT64_MIN;
  std::int64_t prevRow_ = kNoRow;  // separator mode: the page row of textTemp_
  std::int64_t pageLineCount_ = 0;  // one file: the lines of the pages before the current one
  std::int64_t linesAbove_ = 0;     // lines before the page's first row, for text above its top
  // The current page's rows with text: from the highest top to the lowest bottom of that text.
  std::map<std::int64_t, std::pair<double, double>> rowSpans_;
  // Where an item written on a grid line ends: the column after its text, and its right edge
  // on the page (pixels).
  struct WordEnd {
    std::size_t column;
    double right;
  };
  // The items written on the current page's grid rows, row by row.
  std::map<std::int64_t, std::vector<WordEnd>> wordEnds_;
};

}  // namespace ox
