// The runs that touch on a line. A page draws each stretch of text in one format as a text item
// of its own, so a word whose format changes inside it ("{\b W}hen", "Donau{\b dampf}schiff-")
// and a line whose format changes between words ("the {\i e}xample", "the {\ul under}lined")
// reach the engine in pieces. The engines that lay text out on a grid of characters or cells
// join the pieces first, so that the runs touching on a line take one stretch of columns or one
// cell and a reader searching for a word or a phrase finds it.
//
// What holds:
// - Item B continues item A when both are plain one-line text items (no text box, no cell a
//   caller placed) from the same source (a played metafile or the engine's own calls),
//   unrotated, left to right, aligned alike and clipped alike or not at all, in fonts whose
//   codes mean the same characters (a Symbol run never joins a text run); their baselines lie
//   within kTouching pixels of each other; and B begins where A ends on the page (A's width as
//   the page drew it). Inside a word (neither A's last character nor B's first a blank) B may
//   begin within kTouching pixels of A's end, unless a run beginning with a blank starts there
//   (a blank drawn on its own ends the word); across a blank (one of the two is) within
//   kTouchingAtBlank, so that the stretched blanks of a justified line, tab gaps and the next
//   cell of a table keep their items apart.
// - A and the runs that continue it become one item at A's place in the list: the runs' texts
//   in order, their advances when every run has them, the font, brush, effects and height on
//   the line of the run with the most characters (the first such), so that the baseline stays
//   and A's start; the word cut before A and after the last run. The other runs leave the list;
//   other items keep their order.
// - With a bounded room (the cells of a sheet format hold so many bytes) no text item is left
//   longer than it: first every run longer than the room is parted into pieces that fit
//   (text_room.h), then the joined runs are parted into items that each fit, at the last blank
//   between two runs that fits, otherwise before the run that would not fit. The last piece of
//   a long run may join the runs after it.
// - Joining again changes nothing. The time is linear in the list's length and its text: each
//   item is measured once and found by its baseline and start.
#pragma once

#include "export/core/engine/text_room.h"
#include "export/core/items/page_items.h"

namespace ox {

// How far apart (page pixels) two runs may begin and end, and their baselines lie, and still
// touch: less than the narrowest blank of a readable size.
inline constexpr double kTouching = 1.0;
// The same where a blank parts the two runs: the page places runs that touch at whole pixels.
inline constexpr double kTouchingAtBlank = 0.5;

void JoinWordRuns(ToxItemList& List, const TTextRoom& Room = {});
void JoinWordRuns(ToxTextItemList& List, const TTextRoom& Room = {});

}  // namespace ox
