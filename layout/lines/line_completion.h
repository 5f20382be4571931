// Completing a finished line: pending right and centre tabs, items aligned to the line's top,
// bottom or middle, line spacing, alignment and justification, the visual order of a
// bidirectional line, and the boxes of floating items met in the middle of the line.
#pragma once

#include <vector>

#include "foundation/styles/style_types.h"
#include "layout/lines/line_layout.h"

namespace zt {

class TZTStandardLineCompleter : public TZTLineCompleter {
 public:
  // The line runs back from drawing item st.Count-1 to the one starting it; lastLine: it ends a
  // paragraph or precedes an explicit line start, so it is not justified. Returns the extra
  // height owed below the line.
  Integer CompleteLine(TCustomZTFormattedData& data, TZTLineLayoutState& st, bool lastLine) override;
  void CompletePendingTab(TCustomZTFormattedData& data, TZTLineLayoutState& st) override;
};

// Start and end direction of one piece of a line (left-to-right or right-to-left).
struct TZTPieceDirections {
  TZTBiDiMode Start = ztbdLeftToRight, End = ztbdLeftToRight;
};

// Indices of the pieces from left to right in a paragraph of direction paraMode
// (ztbdLeftToRight or ztbdRightToLeft).
std::vector<Integer> GetVisualOrder(const std::vector<TZTPieceDirections>& pieces, TZTBiDiMode paraMode);

// Puts drawing items first..last (one line) into visual order for a paragraph of direction b,
// moving the indentation of a right-to-left paragraph's line to the other side: the first-line
// indent the line was laid out with (device pixels).
void OrderLineVisually(TCustomZTFormattedData& data, Integer first, Integer last, TZTBiDiMode b,
                       const TZTScreenAndDevice* sad, Integer firstIndent);

}  // namespace zt
