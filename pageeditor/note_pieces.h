// The parts of footnotes a page shows at its foot. A footnote whose text the room left on its
// reference's page cannot hold goes on at the foot of the pages after, before their own notes
// (TNMBNoteCarry), cut between its lines.
#pragma once

#include <cstddef>
#include <vector>

#include "pageeditor/page_records.h"

namespace zt {
class TCustomZTData;
class TCustomZTNoteItemInfo;
class TZTNoteData;
}  // namespace zt

namespace nmb {

// A footnote's part on a page: Height pixels of its text from document y From.
struct TNMBNotePiece {
  zt::TCustomZTNoteItemInfo* Note = nullptr;
  Integer From = 0;
  Integer Height = 0;
};
using TNMBNotePieces = std::vector<TNMBNotePiece>;

// The footnotes page i (page number - 1) holds, in the order they stand, each to its text's end:
// those it goes on with from the pages before, those the lines of a table row cut above it
// carry, then its own, none that the next page's top cut carries (when hasNext).
TNMBNotePieces PageNotePieces(const TNMBPageRecords& p, std::size_t i, bool hasNext, zt::TCustomZTData& text);
// The pieces as the page shows them when the next page goes on with `next`: a note it takes
// whole leaves the page, the one it goes on with stops where it does there.
void StopAtCarry(TNMBNotePieces& pieces, const TNMBNoteCarry& next);
// The room the pieces take, the 10-pixel separator above them included (0 for none).
Integer NotePiecesRoom(const TNMBNotePieces& pieces);
// The pieces that fit in `room` (separator included) stay, the last of them cut at a line top
// of its text; the rest goes to the next page, which `carry` receives. With `forced` the first
// piece shows one line at least. Returns the room the pieces left take.
Integer CutNotePieces(TNMBNotePieces& pieces, Integer room, bool forced, TNMBNoteCarry& carry);
// The height of the note pieces carry holds.
Integer CarriedNotesHeight(const TNMBNoteCarry& carry);

}  // namespace nmb
