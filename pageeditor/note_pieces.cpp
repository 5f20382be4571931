// The parts of notes a page shows, and cutting them where the room ends.
#include "pageeditor/note_pieces.h"

#include <algorithm>

#include "model/items/note_items.h"
#include "model/items/note_order.h"

namespace nmb {

using namespace zt;

namespace {

// The match is by pointer, so two notes with equal text still count as different ones.
bool Holds(const std::vector<TZTFootnoteItemInfo*>& list, const TCustomZTNoteItemInfo* n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

Integer TextHeight(const TCustomZTNoteItemInfo* note) { return note->Document()->NMBHeight; }

// The lowest line top of the note's text in (from, limit]; `from` when none.
Integer LineTopAtOrAbove(const TZTNoteData& text, Integer from, Integer limit) {
  // The search needs the tops in ascending order: upper_bound finds the first top past `limit`,
  // and the one before it is the answer. With tops 20, 40, 60 and `from` 0, a limit of 45 gives
  // 40, and a limit of 15 gives 0.
  const std::vector<Integer>& tops = text.NMBLineTops;
  auto at = std::upper_bound(tops.begin(), tops.end(), limit);
  return at == tops.begin() || *(at - 1) <= from ? from : *(at - 1);
}

// The first line top of the note's text below `from`; its height when none.
Integer NextLineTop(const TZTNoteData& text, Integer from) {
  const std::vector<Integer>& tops = text.NMBLineTops;
  auto at = std::upper_bound(tops.begin(), tops.end(), from);
  return at == tops.end() ? text.NMBHeight : *at;
}

}  // namespace

TNMBNotePieces PageNotePieces(const TNMBPageRecords& p, std::size_t i, bool hasNext, TCustomZTData& text) {
  TNMBNotePieces pieces;
  const TNMBNoteCarry& carry = p.PageNoteCarry[i];
  for (std::size_t k = 0; k < carry.Notes.size(); ++k) {
    // Just the first carried note resumes part way down. Footnotes of carried notes are not
    // appended here, as CutNotePieces puts them in the carry as entries of their own.
    const Integer from = k == 0 ? carry.From : 0;
    pieces.push_back({carry.Notes[k], from, TextHeight(carry.Notes[k]) - from});
  }
  static const std::vector<TZTFootnoteItemInfo*> none;
  const std::vector<TZTFootnoteItemInfo*>& carried = p.PageTopCut[i].Notes;
  // The records of page i + 1 are read under hasNext, so a caller on the last page has to pass
  // false.
  const std::vector<TZTFootnoteItemInfo*>& goingOn =
      hasNext && p.PageStartTableItem[i + 1] >= 0 ? p.PageTopCut[i + 1].Notes : none;
  for (TZTFootnoteItemInfo* n : carried)
    if (!Holds(goingOn, n)) AppendWithItsFootnotes(pieces, n);
  TCustomZTNoteItemInfo* first = p.PageFootnoteStart[i];
  if (p.PageFootnoteHeight[i] < 0 || !first) return pieces;
  const TZTItemClass& kind = first->ItemClass();
  for (TCustomZTNoteItemInfo* n = first; n; n = GetNextNote(&text, n, kind, false)) {
    auto* footnote = static_cast<TZTFootnoteItemInfo*>(n);
    // The test against `carried` keeps a footnote that was appended above from standing twice.
    if (!Holds(goingOn, footnote) && !Holds(carried, footnote)) AppendWithItsFootnotes(pieces, footnote);
    // The end note belongs to the page, so the walk stops after handling it.
    if (n == p.PageFootnoteEnd[i]) break;
  }
  return pieces;
}

void AppendWithItsFootnotes(TNMBNotePieces& pieces, TZTFootnoteItemInfo* footnote) {
  for (TZTFootnoteItemInfo* f : FootnoteWithItsFootnotes(footnote, false)) pieces.push_back({f, 0, TextHeight(f)});
}

Integer HeightWithItsFootnotes(const TZTFootnoteItemInfo& footnote) {
  std::vector<TZTFootnoteItemInfo*> inner;
  AppendFootnotesOfText(footnote.Document(), false, inner);
  Integer height = TextHeight(&footnote);
  for (const TZTFootnoteItemInfo* f : inner) height += TextHeight(f);
  return height;
}

void StopAtCarry(TNMBNotePieces& pieces, const TNMBNoteCarry& next) {
  if (next.Empty()) return;
  TNMBNotePieces shown;
  for (TNMBNotePiece piece : pieces) {
    const auto at = std::find(next.Notes.begin(), next.Notes.end(), piece.Note);
    if (at == next.Notes.end()) {
      shown.push_back(piece);
    } else if (at == next.Notes.begin() && next.From > piece.From) {
      // A piece from 40 with the next page going on at 90 keeps 50 pixels. Had the next page gone
      // on at 40, nothing would be left here and the piece would be dropped.
      piece.Height = next.From - piece.From;
      shown.push_back(piece);
    }
  }
  pieces = std::move(shown);
}

Integer NotePiecesRoom(const TNMBNotePieces& pieces) {
  if (pieces.empty()) return 0;
  Integer room = 10;  // the separator above the notes
  for (const TNMBNotePiece& piece : pieces) room += piece.Height;
  return room;
}

Integer CutNotePieces(TNMBNotePieces& pieces, Integer room, bool forced, TNMBNoteCarry& carry) {
  carry = TNMBNoteCarry{};
  // The separator is paid for first, so `left` is negative when the room is under 10; CutNoteLines
  // takes that as no room.
  Integer left = room - 10;
  std::size_t shown = 0;  // the pieces the page shows, the last of them cut when `cut`
  bool cut = false;
  for (; shown < pieces.size(); ++shown) {
    TNMBNotePiece& piece = pieces[shown];
    if (piece.Height <= left) {
      left -= piece.Height;
      continue;
    }
    // A page of notes only shows a line at least, however tall.
    const Integer at = CutNoteLines(piece, left, forced && shown == 0);
    // A forced first line can reach the end of the piece. The note then stays whole though it is
    // too tall, and zero room is left for the pieces after it.
    if (at >= piece.From + piece.Height) {
      left = 0;
      continue;
    }
    // The note goes on from the cut, or from where it began here when the page shows none of it.
    carry.From = at;
    if (at > piece.From) {
      // With room 110 and pieces of 60 and 70, 40 pixels remain for the second. If its lines begin
      // at 20, 40 and 60, it is cut to 40, the carry gets From 40, and the room returned is 110.
      piece.Height = at - piece.From;
      cut = true;
      ++shown;
    }
    break;
  }
  // A cut note is in both places: its upper part stays in `pieces`, and it leads the carry because
  // carry.From applies to the first note.
  if (cut) carry.Notes.push_back(pieces[shown - 1].Note);
  for (std::size_t m = shown; m < pieces.size(); ++m) carry.Notes.push_back(pieces[m].Note);
  if (carry.Notes.empty()) carry.From = 0;
  pieces.resize(shown);
  return NotePiecesRoom(pieces);
}

Integer CarriedNotesHeight(const TNMBNoteCarry& carry) {
  Integer height = 0;
  for (const TCustomZTNoteItemInfo* n : carry.Notes) height += TextHeight(n);
  return carry.Empty() ? 0 : height - carry.From;
}

TNMBNoteMarks FootnoteMarks(const TCustomZTNoteItemInfo& note) {
  TNMBNoteMarks marks;
  TZTNoteData* text = note.Document();
  for (TZTFootnoteItemInfo* f = GetFirstFootnote(text, false); f; f = GetNextFootnote(text, f, false))
    marks.push_back({std::clamp<Integer>(f->Document()->NMBMarkTop, 0, std::max<Integer>(text->NMBHeight - 1, 0)), f,
                     HeightWithItsFootnotes(*f)});
  // The sort has to precede the running sum below, and being stable it keeps footnotes marked on
  // one line in reference order.
  std::stable_sort(marks.begin(), marks.end(), [](const TNMBNoteMark& a, const TNMBNoteMark& b) { return a.Top < b.Top; });
  Integer before = 0;
  for (TNMBNoteMark& mark : marks) {
    mark.Before = before;
    before += mark.Height;
  }
  return marks;
}

Integer MarkedHeight(const TNMBNoteMarks& marks, Integer from, Integer to) {
  // The room of the marks above y.
  auto above = [&](Integer y) {
    // The first mark at or below y already holds the sum of those above it in Before. For tops 0
    // and 40 with heights 30 and 20, the range [0, 40) takes 30 and [0, 41) takes 50.
    const auto at =
        std::lower_bound(marks.begin(), marks.end(), y, [](const TNMBNoteMark& m, Integer top) { return m.Top < top; });
    return at == marks.end() ? (marks.empty() ? 0 : marks.back().Before + marks.back().Height) : at->Before;
  };
  return to > from ? above(to) - above(from) : 0;
}

Integer CutNoteLines(const TNMBNotePiece& piece, Integer left, bool forced, const TNMBNoteMarks& marks,
                     Integer separator) {
  const TZTNoteData& text = *piece.Note->Document();
  const Integer end = piece.From + piece.Height;
  auto fits = [&](Integer at) {
    const Integer notes = MarkedHeight(marks, piece.From, at);
    return at - piece.From + (notes > 0 ? notes + separator : 0) <= left;
  };
  if (fits(end)) return end;
  // The limit stays short of `end`, which has just failed to fit, and a negative `left` yields
  // piece.From.
  Integer at = LineTopAtOrAbove(text, piece.From, std::min(piece.From + std::max<Integer>(left, 0), end - 1));
  // Each line up leaves the room of its own footnotes too.
  while (at > piece.From && !fits(at)) at = LineTopAtOrAbove(text, piece.From, at - 1);
  if (at == piece.From && forced) at = std::min(NextLineTop(text, piece.From), end);
  return at;
}

}  // namespace nmb
