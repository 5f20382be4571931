// The parts of notes a page shows. A footnote whose text the room left on its reference's page
// cannot hold goes on at the foot of the pages after, before their own notes (TNMBNoteCarry),
// cut between its lines; an endnote taller than the room its page has goes on at the top of the
// pages after, cut the same way. The footnotes of a note's text go with it: after it at the foot
// of its page, or, for an endnote, at the foot of the page whose part of it holds their marks.
#pragma once

#include <cstddef>
#include <vector>

#include "pageeditor/page_records.h"

namespace zt {
class TCustomZTData;
class TCustomZTNoteItemInfo;
class TZTFootnoteItemInfo;
class TZTNoteData;
}  // namespace zt

namespace nmb {

// The footnotes page i (page number - 1) holds, in the order they stand, each to its text's end:
// those it goes on with from the pages before, those the lines of a table row cut above it
// carry, then its own, none that the next page's top cut carries (when hasNext). Each is
// followed by the footnotes of its text.
TNMBNotePieces PageNotePieces(const TNMBPageRecords& p, std::size_t i, bool hasNext, zt::TCustomZTData& text);
// The footnote whole, then the footnotes of its text (of theirs in turn).
void AppendWithItsFootnotes(TNMBNotePieces& pieces, zt::TZTFootnoteItemInfo* footnote);
// The room a footnote takes with the footnotes of its text.
Integer HeightWithItsFootnotes(const zt::TZTFootnoteItemInfo& footnote);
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

// The footnotes a note's text references, in the order of their marks: the top of the line of
// each mark in the text, the footnote, and the room it takes with the footnotes of its text.
struct TNMBNoteMark {
  Integer Top = 0;
  zt::TZTFootnoteItemInfo* Footnote = nullptr;
  Integer Height = 0;
  Integer Before = 0;  // the room of the marks before it
};
using TNMBNoteMarks = std::vector<TNMBNoteMark>;
TNMBNoteMarks FootnoteMarks(const zt::TCustomZTNoteItemInfo& note);
// The room the footnotes whose marks lie in [from, to) take.
Integer MarkedHeight(const TNMBNoteMarks& marks, Integer from, Integer to);
// Where the lines of `piece` are cut so that they take `left` pixels at most, with the footnotes
// their marks reference (`marks`, each taking its Height and, the first on a page without
// footnotes, `separator` more): at a line top, From when not even its first line fits there.
// With `forced` its first line stays whatever it takes.
Integer CutNoteLines(const TNMBNotePiece& piece, Integer left, bool forced, const TNMBNoteMarks& marks = {},
                     Integer separator = 0);

}  // namespace nmb
