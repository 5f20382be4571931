// A root document with a style sheet and list styles for the note tests, and note builders.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "foundation/styles/list_styles.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_list.h"
#include "model/items/note_items.h"
#include "model/items/seq_items.h"
#include "tests/model/inline_items_test_support.h"

namespace zt::note_test {

class TNoteDoc : public inline_test::TItemDoc {
 public:
  TNoteDoc() {
    TZTListInfo* list = sheet.ListStyles()->Add();
    list->Levels().Add()->SetFormatString("%0:s.");
  }
  TZTOptions GetOptions() override { return viewerOptions; }
  TZTOptions viewerOptions = 0;
};

// A footnote (or endnote) added to doc whose text is one paragraph `text`.
template <class TNote = TZTFootnoteItemInfo>
TNote* AddNote(TCustomZTData& doc, const std::u16string& text) {
  auto note = TNote::CreateEx(&doc, 0, 0, false);
  note->ParaNo = -1;
  TNote* raw = note.get();
  if (!text.empty()) raw->Document()->AddNL(text, 0, 0);
  doc.AddItem(u"", std::move(note));
  return raw;
}

// A note reference appended to the note's text.
inline TZTNoteReferenceItemInfo* AddReference(TCustomZTNoteItemInfo& note) {
  auto ref = TZTNoteReferenceItemInfo::CreateEx(note.Document(), 1);
  ref->ParaNo = -1;
  TZTNoteReferenceItemInfo* raw = ref.get();
  note.Document()->AddItem(u"", std::move(ref));
  return raw;
}

// A list marker paragraph appended to doc, entered in its marker list.
inline TZTMarkerItemInfo* AddMarker(TCustomZTData& doc) {
  auto marker = std::make_unique<TZTMarkerItemInfo>(&doc, 0, 0, 0, false);
  TZTMarkerItemInfo* raw = marker.get();
  doc.AddItemR({}, std::move(marker));
  const Integer index = doc.ItemCount() - 1;
  doc.AddNL(u"x", 0, -1);
  doc.AddMarkerInList(index);
  return raw;
}

// Every item that doc holds, at every depth: in its tables' cells and in its notes' texts.
inline void CollectItems(TCustomZTData& doc, std::set<const void*>& items) {
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    items.insert(item);
    TCustomZTData::ForEachSubDocument(*item, [&](TCustomZTData& sub) {
      CollectItems(sub, items);
      return true;
    });
    if (auto* note = dynamic_cast<TCustomZTNoteItemInfo*>(item)) CollectItems(*note->Document(), items);
  }
}

// The entries of the document's sequence list that are no item it holds (freed ones among them):
// compared as addresses, never read.
inline Integer StrayListEntries(TCustomZTData& doc) {
  std::set<const void*> items;
  CollectItems(doc, items);
  TZTSeqList* list = doc.GetSeqList(false);
  Integer stray = 0;
  for (Integer i = 0; list && i < list->Count(); ++i) stray += items.count(list->Items(i)) == 0 ? 1 : 0;
  return stray;
}

}  // namespace zt::note_test
