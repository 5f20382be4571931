// Notes in the texts of notes, in the order their marks stand.
#include "model/items/note_order.h"

#include "model/items/note_items.h"
#include "model/zt_data.h"
#include "model/items/seq_items.h"

namespace zt {

namespace {

// The notes of data's own sequence, in order, as GetNextNote counts them (both kinds).
template <class TVisit>
void ForEachNoteOf(TCustomZTData* data, bool allowHidden, TVisit&& visit) {
  TZTSeqList* list = data ? data->GetSeqList(false) : nullptr;
  if (!list) return;
  const bool showHidden = allowHidden || (data->GetOptions() & ztoShowHiddenText);
  for (Integer index = 0; index < list->Count(); ++index) {
    // The sequence list can hold items that are not notes; the cast passes over them.
    auto* note = dynamic_cast<TCustomZTNoteItemInfo*>(list->Items(index));
    if (note && (showHidden || !note->Hidden)) visit(*note);
  }
}

// Goes depth first: if a document has notes A and B, and the text of A holds C, the order is A, C,
// B. A hidden note that is skipped takes the notes of its text with it.
void VisitInMarkOrder(TCustomZTData* data, bool allowHidden, Integer depth,
                      const std::function<void(TCustomZTNoteItemInfo&)>& f) {
  if (depth > TCustomZTData::MaxZTFNesting) return;
  ForEachNoteOf(data, allowHidden, [&](TCustomZTNoteItemInfo& note) {
    // The note is used again right after f, and its list is being walked by index, so f must
    // neither delete notes nor reorder them.
    f(note);
    VisitInMarkOrder(note.Document(), allowHidden, depth + 1, f);
  });
}

void AppendFootnotes(TCustomZTData* text, bool allowHidden, Integer depth, std::vector<TZTFootnoteItemInfo*>& out) {
  if (depth > TCustomZTData::MaxZTFNesting) return;
  ForEachNoteOf(text, allowHidden, [&](TCustomZTNoteItemInfo& note) {
    auto* footnote = dynamic_cast<TZTFootnoteItemInfo*>(&note);
    // Returning here also skips the endnote's text, so footnotes inside it are not gathered.
    if (!footnote) return;
    out.push_back(footnote);
    AppendFootnotes(footnote->Document(), allowHidden, depth + 1, out);
  });
}

}  // namespace

void ForEachNoteInMarkOrder(TCustomZTData* data, bool allowHidden,
                            const std::function<void(TCustomZTNoteItemInfo&)>& f) {
  // The depth starts from the notes already enclosing data, so the limit holds for the whole
  // nesting: a text two notes deep starts at 2, not 0.
  VisitInMarkOrder(data, allowHidden, NoteNestingDepth(data), f);
}

std::vector<TZTEndnoteItemInfo*> EndnotesInMarkOrder(TCustomZTData* data, bool allowHidden) {
  std::vector<TZTEndnoteItemInfo*> endnotes;
  ForEachNoteInMarkOrder(data, allowHidden, [&](TCustomZTNoteItemInfo& note) {
    // Filtered here and not during the walk, so endnotes inside footnote texts are still reached.
    if (auto* endnote = dynamic_cast<TZTEndnoteItemInfo*>(&note)) endnotes.push_back(endnote);
  });
  return endnotes;
}

void AppendFootnotesOfText(TCustomZTData* text, bool allowHidden, std::vector<TZTFootnoteItemInfo*>& out) {
  AppendFootnotes(text, allowHidden, NoteNestingDepth(text), out);
}

std::vector<TZTFootnoteItemInfo*> FootnoteWithItsFootnotes(TZTFootnoteItemInfo* footnote, bool allowHidden) {
  // The footnote itself comes first even when hidden; allowHidden affects only those in its text.
  // It must not be null.
  std::vector<TZTFootnoteItemInfo*> family{footnote};
  AppendFootnotesOfText(footnote->Document(), allowHidden, family);
  return family;
}

}  // namespace zt
