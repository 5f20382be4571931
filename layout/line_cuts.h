// Where a page may cut a formatted document between its lines: the line starts, the paragraph
// starts, the keep options a break obeys and the floating boxes it must not cut through.
// Printing a document (viewer/printable_data.cpp) and the page-layout editor's table cells cut
// over pages (pageeditor/paginator_cells.cpp) choose their breaks through it.
#pragma once

#include "foundation/styles/para_styles.h"
#include "platform/rtl/types.h"

namespace zt {

using platform::Integer;

class TCustomZTFormattedData;

class TZTLineCuts {
 public:
  explicit TZTLineCuts(TCustomZTFormattedData& data) : data_(data) {}

  Integer LineStartOf(Integer i) const;
  // The first drawing item of the line after drawing item i's (the count after the last line).
  Integer NextLineStart(Integer i) const;
  // Drawing item i begins a paragraph (a line started by a line break does not).
  bool StartsParagraph(Integer i) const;
  // The paragraph of drawing item i has the option.
  bool ParaKeeps(Integer i, TZTParaOption option) const;
  // The line start at or above drawing item c's line where a page that cannot hold c may end:
  // the walk goes back over the lines that keep-lines-together and keep-with-next bind to what
  // follows them, and stops at a paragraph with a page break before it and at b, the page's
  // first drawing item (b: every line from b on is bound).
  Integer KeptBreak(Integer b, Integer c) const;
  // The break brk moved up to the line of the first floating box anchored from drawing item b on
  // that reaches below the break's line top, until none does.
  Integer BreakAboveFloats(Integer b, Integer brk) const;

 private:
  TCustomZTFormattedData& data_;
};

}  // namespace zt
