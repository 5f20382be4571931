// The runs of one word. A page draws each stretch of text in one format as a text item of its
// own, so a word whose format changes inside it ("{\b W}hen", "Donau{\b dampf}schiff-") reaches
// the engine in pieces. The engines that lay text out on a grid of characters or cells join the
// pieces first, so that each word takes one stretch of columns or one cell and a reader
// searching for it finds it.
//
// What holds:
// - Item B continues item A when both are plain one-line text items (no text box, no cell a
//   caller placed) from the same source (a played metafile or the engine's own calls),
//   unrotated, left to right, aligned alike and clipped alike or not at all, in fonts whose
//   codes mean the same characters (a Symbol run never joins a text run); their baselines lie
//   within kTouching pixels of each other; B begins where A ends on the page (within kTouching
//   pixels, A's width as the page drew it); and neither A's last character nor B's first is a
//   blank, nor does a run beginning with a blank start where A ends (a blank drawn on its own):
//   a run that ends or begins a word (a run between words, a superscript after one) keeps its
//   item.
// - A and the runs that continue it become one item at A's place in the list: the runs' texts
//   in order, their advances when every run has them, the font, brush, effects and height on
//   the line of the run with the most characters (the first such), so that the baseline stays
//   and A's start; the word cut before A and after the last run. The other runs leave the list;
//   other items keep their order.
// - Joining again changes nothing. The time is linear in the list's length: each item is
//   measured once and found by its baseline and start.
#pragma once

#include "export/core/items/page_items.h"

namespace ox {

// How far apart (page pixels) two runs may begin and end, and their baselines lie, and still
// touch: less than the narrowest blank of a readable size.
inline constexpr double kTouching = 1.0;

void JoinWordRuns(ToxItemList& List);
void JoinWordRuns(ToxTextItemList& List);

}  // namespace ox
