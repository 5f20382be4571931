// Notes in the texts of notes, in the order their marks stand. A footnote's mark stands in the
// text that holds it, and its own text, with the marks of the notes in it, stands where that
// mark is: so a note's notes come right after it, before the notes that follow it.
//
// What holds: every note is met once, no deeper than MaxZTFNesting texts of notes, so the work
// is linear in the notes and bounded on hostile nesting. Hidden notes count as GetNextNote says.
#pragma once

#include <functional>
#include <vector>

namespace zt {

class TCustomZTData;
class TCustomZTNoteItemInfo;
class TZTEndnoteItemInfo;
class TZTFootnoteItemInfo;

// Calls f for every note of data, each before the notes of its own text.
void ForEachNoteInMarkOrder(TCustomZTData* data, bool allowHidden, const std::function<void(TCustomZTNoteItemInfo&)>& f);
// The endnotes of data, those in the texts of its notes of either kind included: where endnotes
// print, each in the order its mark stands.
std::vector<TZTEndnoteItemInfo*> EndnotesInMarkOrder(TCustomZTData* data, bool allowHidden);
// The footnotes of text, each followed by those of its own text (the notes that print with it);
// endnotes and what their texts hold are left out, as they print with the endnotes.
void AppendFootnotesOfText(TCustomZTData* text, bool allowHidden, std::vector<TZTFootnoteItemInfo*>& out);
// The footnote and the footnotes of its text as AppendFootnotesOfText gives them.
std::vector<TZTFootnoteItemInfo*> FootnoteWithItsFootnotes(TZTFootnoteItemInfo* footnote, bool allowHidden);

}  // namespace zt
