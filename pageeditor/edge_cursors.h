// The cursors over the edges of a resizable object and over the rules and edges of a table.
// The edges are those of the document (left, top, right, bottom before any rotation); in
// vertical text (a document turned by 90 or 270 degrees) each pair of cursors swaps, so that
// the cursor shows the direction the edge moves on the screen.
#pragma once

#include "platform/ui/control_types.h"

namespace nmb {

struct TEdgeHits {
  bool left = false, top = false, right = false, bottom = false;
  bool Any() const { return left || top || right || bottom; }
};

// The table cursors of the rich-text core: whole rows or columns selected from a table edge.
inline constexpr platform::TCursor crSelectRow = 104, crSelectCol = 105;

// The size cursor for the edges of an object; only meaningful when an edge is hit.
inline platform::TCursor ObjectEdgeCursor(const TEdgeHits& e, bool vertical) {
  using namespace platform;
  const bool sideways = e.left || e.right, upways = e.top || e.bottom;
  if (sideways && upways) {
    const bool nwse = (e.left && e.top) || (e.right && e.bottom);
    return nwse != vertical ? crSizeNWSE : crSizeNESW;
  }
  if (sideways) return vertical ? crSizeNS : crSizeWE;
  return vertical ? crSizeWE : crSizeNS;
}

// The cursor over a table's rule or edge (onRule: a rule, or the right or bottom edge that
// moves like one), or `otherwise` when no edge is hit. The first edge in the order right,
// left, bottom, top decides.
inline platform::TCursor TableEdgeCursor(const TEdgeHits& e, bool onRule, bool vertical, platform::TCursor otherwise) {
  using namespace platform;
  const TCursor colSplit = vertical ? crVSplit : crHSplit, rowSplit = vertical ? crHSplit : crVSplit;
  if (e.right) return colSplit;
  if (e.left) return onRule ? colSplit : vertical ? crSelectCol : crSelectRow;
  if (e.bottom) return rowSplit;
  if (e.top) return onRule ? rowSplit : vertical ? crSelectRow : crSelectCol;
  return otherwise;
}

// The cursor decides which way a table gesture goes: a row-wise cursor drops the left and right
// edges, a column-wise one the top and bottom edges.
inline void KeepDirectionOfCursor(TEdgeHits& e, platform::TCursor cursor, bool vertical) {
  using namespace platform;
  const bool alongTopOrBottom =
      cursor == (vertical ? crHSplit : crVSplit) || cursor == (vertical ? crSelectRow : crSelectCol);
  const bool alongLeftOrRight =
      cursor == (vertical ? crVSplit : crHSplit) || cursor == (vertical ? crSelectCol : crSelectRow);
  if (alongTopOrBottom) e.left = e.right = false;
  if (alongLeftOrRight) e.top = e.bottom = false;
}

}  // namespace nmb
